#include "course/look/CourseShapes.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/graphics/MeshBuilder.h"
#include "core/graphics/MeshShape.h"
#include "core/math/Trig.h"

namespace gv {

namespace {

constexpr float kMinSize = 0.001f;

Vec2 UV(float u, float v) { return {u, v}; }

/// A profile in the x-y plane (points ordered counter-clockwise seen from +z, x-monotone top over a
/// flat bottom at y = 0) extruded over depth along z.
void AddQuarterPipe(MeshBuilder& b, const QuarterPipeShape& shape) {
  const float w = shape.size.x;
  const float top = std::max(shape.size.y, w);
  const float lip = std::max(shape.thickness, kMinSize);
  const float z0 = -shape.size.z * 0.5f, z1 = shape.size.z * 0.5f;
  const int steps = std::max(2, shape.segments / 4);

  // Curve from the foot (0, 0) to (w, w): centre (0, w), radius w; then the wall and coping.
  std::vector<Vec2> surface;
  for (int i = 0; i <= steps; ++i) {
    const double a = trig::kHalfPi * i / steps;
    surface.push_back({w * static_cast<float>(trig::Sin(a)), w - w * static_cast<float>(trig::Cos(a))});
  }
  surface.push_back({w, top});
  surface.push_back({w + lip, top});

  MeshBuilder local;
  float along = 0.0f;
  for (size_t i = 0; i + 1 < surface.size(); ++i) {
    const Vec2 p = surface[i], q = surface[i + 1];
    const float next = along + (q - p).Length();
    // Riding surface and coping face up and inward; seen from +z they run left to right.
    local.AddQuad({p.x, p.y, z1}, {q.x, q.y, z1}, {q.x, q.y, z0}, {p.x, p.y, z0}, UV(along, z1), UV(next, z1),
                  UV(next, z0), UV(along, z0));
    // Side caps: one column per profile step from the floor up.
    if (q.x > p.x) {
      local.AddQuad({p.x, 0, z1}, {q.x, 0, z1}, {q.x, q.y, z1}, {p.x, p.y, z1}, UV(p.x, 0), UV(q.x, 0), UV(q.x, q.y),
                    UV(p.x, p.y));
      local.AddQuad({q.x, 0, z0}, {p.x, 0, z0}, {p.x, p.y, z0}, {q.x, q.y, z0}, UV(q.x, 0), UV(p.x, 0), UV(p.x, p.y),
                    UV(q.x, q.y));
    }
    along = next;
  }
  const float back = w + lip;
  local.AddQuad({back, 0, z0}, {back, top, z0}, {back, top, z1}, {back, 0, z1}, UV(z0, 0), UV(z0, top), UV(z1, top),
                UV(z1, 0));
  local.AddQuad({0, 0, z0}, {back, 0, z0}, {back, 0, z1}, {0, 0, z1}, UV(0, z0), UV(back, z0), UV(back, z1), UV(0, z1));
  const auto mesh = local.Build();
  b.Append(*mesh, {}, {}, shape.mirrored ? Vec3{-1, 1, 1} : Vec3::One());
}

void AddLoopRing(MeshBuilder& b, const LoopRingShape& shape) {
  const float inner = shape.radius;
  const float outer = shape.radius + std::max(shape.thickness, kMinSize);
  const float x0 = -shape.width * 0.5f, x1 = shape.width * 0.5f;
  const int segments = shape.segments;
  auto at = [](float r, int i, int n, float x) {
    const double a = trig::kTwoPi * i / n;
    return Vec3{x, r * static_cast<float>(trig::Sin(a)), r * static_cast<float>(trig::Cos(a))};
  };
  const float step = static_cast<float>(trig::kTwoPi) * inner / segments;
  for (int i = 0; i < segments; ++i) {
    const int j = i + 1;
    const float u0 = step * i, u1 = step * j;
    // Inner surface faces the centre (the riding side), the outer one away from it.
    b.AddQuad(at(inner, j, segments, x0), at(inner, j, segments, x1), at(inner, i, segments, x1),
              at(inner, i, segments, x0), UV(x0, u1), UV(x1, u1), UV(x1, u0), UV(x0, u0));
    b.AddQuad(at(outer, i, segments, x1), at(outer, j, segments, x1), at(outer, j, segments, x0),
              at(outer, i, segments, x0), UV(x1, u0), UV(x1, u1), UV(x0, u1), UV(x0, u0));
    b.AddQuad(at(inner, j, segments, x1), at(outer, j, segments, x1), at(outer, i, segments, x1),
              at(inner, i, segments, x1), UV(0, u1), UV(1, u1), UV(1, u0), UV(0, u0));
    b.AddQuad(at(inner, i, segments, x0), at(outer, i, segments, x0), at(outer, j, segments, x0),
              at(inner, j, segments, x0), UV(0, u0), UV(1, u0), UV(1, u1), UV(0, u1));
  }
}


QuarterPipeShape Sanitised(QuarterPipeShape shape) {
  shape.size = {MeshShapes::CheckedSize(shape.size.x, 1.0f, "size.x"),
                MeshShapes::CheckedSize(shape.size.y, 1.0f, "size.y"),
                MeshShapes::CheckedSize(shape.size.z, 1.0f, "size.z")};
  shape.thickness = MeshShapes::CheckedSize(shape.thickness, 0.4f, "thickness");
  shape.segments = MeshShapes::CheckedSegments(shape.segments);
  return shape;
}

LoopRingShape Sanitised(LoopRingShape shape) {
  shape.width = MeshShapes::CheckedSize(shape.width, 1.0f, "width");
  shape.radius = MeshShapes::CheckedSize(shape.radius, 0.5f, "radius");
  shape.thickness = MeshShapes::CheckedSize(shape.thickness, 0.4f, "thickness");
  shape.segments = MeshShapes::CheckedSegments(shape.segments);
  return shape;
}

/// Meshes are immutable, so one copy per description serves every drawer for the whole process.
template <typename Shape>
std::shared_ptr<const Mesh> Cached(const Shape& shape, void (*add)(MeshBuilder&, const Shape&)) {
  static std::map<Shape, std::shared_ptr<const Mesh>> cache;
  auto it = cache.find(shape);
  if (it == cache.end()) {
    MeshBuilder b;
    add(b, Sanitised(shape));
    it = cache.emplace(shape, b.Build()).first;
  }
  return it->second;
}

}  // namespace

std::shared_ptr<const Mesh> CourseShapes::QuarterPipe(const QuarterPipeShape& shape) {
  return Cached(shape, &AddQuarterPipe);
}

std::shared_ptr<const Mesh> CourseShapes::LoopRing(const LoopRingShape& shape) { return Cached(shape, &AddLoopRing); }

}  // namespace gv
