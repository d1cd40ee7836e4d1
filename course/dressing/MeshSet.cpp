/*
 * Collects tinted parts into one growing mesh per material name, then turns them into renderers on
 * a node. Use must come before the first part, since it selects the entry that Add, Box and Bar
 * write to. Emit builds the meshes and empties the set, which can be filled again after another
 * Use.
 */
#include "course/dressing/MeshSet.h"

#include <algorithm>
#include <vector>

#include "core/graphics/MeshRenderer.h"
#include "core/log/DevLog.h"
#include "core/math/Trig.h"
#include "core/scene/Node.h"

namespace gv {

// A known name keeps the material and layer it was first given, and the later arguments are
// ignored. The tint falls back to white on every call, so it has to be set after Use.
MeshSet& MeshSet::Use(const std::string& name, const Material& material, int layer) {
  auto [it, added] = parts_.try_emplace(name);
  if (added) {
    it->second.material = material;
    it->second.layer = layer;
    it->second.order = static_cast<int>(parts_.size());
  }
  // Map entries stay put while others are added, so this pointer holds until Emit clears the map.
  current_ = &it->second;
  tint_ = Color::White();
  return *this;
}

MeshSet& MeshSet::Tint(const Color& color) {
  tint_ = color;
  return *this;
}

MeshSet& MeshSet::Add(const Mesh& mesh, const Vec3& position, const Quat& rotation, const Vec3& scale) {
  if (current_ == nullptr) {
    DevLog::Error("mesh set", "a part was added before any material was chosen; left out");
    return *this;
  }
  current_->builder.SetColor(tint_);
  current_->builder.Append(mesh, position, rotation, scale);
  return *this;
}

MeshSet& MeshSet::Add(const MeshShape& shape, const Vec3& position, const Quat& rotation, const Vec3& scale) {
  return Add(*MeshShapes::Get(shape), position, rotation, scale);
}

MeshSet& MeshSet::Box(const Vec3& size, const Vec3& centre, const Quat& rotation) {
  return Add({.kind = MeshShapeKind::Box, .size = size}, centre, rotation);
}

MeshSet& MeshSet::Bar(const Vec3& from, const Vec3& to, float radius, int segments) {
  const Vec3 along = to - from;
  const float length = along.Length();
  if (length <= 0.0f) return *this;
  // The cylinder is built along y; turn y onto the bar's direction.
  const Vec3 up{0, 1, 0};
  const Vec3 dir = along * (1.0f / length);
  const Vec3 axis = up.Cross(dir);
  Quat rotation;
  // Parallel directions give no usable axis: straight up keeps the default rotation, straight down
  // takes a half turn about x.
  if (axis.SqrLength() > 1e-10f) {
    rotation = Quat::AngleAxis(trig::Acosf(up.Dot(dir)) * trig::kRadToDeg, axis.Normalized());
  } else if (dir.y < 0.0f) {
    rotation = Quat::AngleAxis(180.0f, {1, 0, 0});
  }
  return Add({.kind = MeshShapeKind::Cylinder, .radius = radius, .height = length, .segments = segments, .axis = 1},
             (from + to) * 0.5f, rotation);
}

void MeshSet::Emit(Node& node) {
  std::vector<Part*> ordered;
  for (auto& [name, part] : parts_) ordered.push_back(&part);
  // The map iterates by name, so the order of first use has to be restored from the stored
  // numbers.
  std::sort(ordered.begin(), ordered.end(), [](const Part* a, const Part* b) { return a->order < b->order; });
  for (Part* part : ordered) {
    if (part->builder.Empty()) continue;
    node.AddComponent<MeshRenderer>(part->builder.Build(), part->material, part->layer);
  }
  parts_.clear();
  current_ = nullptr;
}

}  // namespace gv
