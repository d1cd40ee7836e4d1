#include "course/dressing/CourseDresser.h"

#include <algorithm>
#include <string>

#include "core/graphics/MeshBuilder.h"
#include "core/graphics/MeshRenderer.h"
#include "core/math/Mat4.h"
#include "core/log/DevLog.h"
#include "core/physics/BoxVolume.h"
#include "core/scene/Node.h"
#include "core/templates/TemplateLibrary.h"
#include "course/dressing/CourseDressing.h"
#include "course/dressing/CoursePalette.h"
#include "course/dressing/MeshSet.h"
#include "course/dressing/PickupLooks.h"
#include "course/dressing/PieceLooks.h"
#include "course/dressing/TileScenery.h"
#include "course/look/RenderLayers.h"
#include "course/look/VisualStyle.h"
#include "course/tiles/EnvironmentTile.h"

namespace gv {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

/// A node inside a dressed piece (or the piece itself) already has its look.
bool InsideDressedPiece(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->Parent()) {
    if (const auto* marker = n->GetComponent<CourseDressing>(); marker != nullptr && marker->coversSubtree) return true;
  }
  return false;
}

/// The plain box of a volume, coloured by what touching it does.
bool DressVolume(const BoxVolume& v, MeshSet& set) {
  const Vec3 centre = v.center, size = v.size;
  if (v.isTrigger) {
    if (v.tag == "Obj_Water") {
      set.Use("water", CoursePalette::Water(), layers::kDefault)
          .Box({size.x, 0.1f, size.z}, centre + Vec3{0, size.y * 0.5f - 0.05f, 0});
      return true;
    }
    if (!StartsWith(v.tag, "P_")) return false;
    // A pickup without a look of its own: a glowing ball in its family's colour.
    const VisualStyle::Role role = StartsWith(v.tag, "P_Coin") || v.tag == "P_SuperCoin" ? VisualStyle::Role::Coin
                                   : v.tag == "P_FoodItem"                              ? VisualStyle::Role::DailyItem
                                                                                        : VisualStyle::Role::Powerup;
    const float radius = std::min({size.x, size.y, size.z}) * 0.4f;
    set.Use(v.tag, VisualStyle::For(role), layers::kPickup)
        .Add({.kind = MeshShapeKind::Sphere, .radius = radius, .segments = 12}, centre);
    return true;
  }
  if (v.tag == "Obj_Rail") {
    set.Use("steel", CoursePalette::Steel(), layers::kDefault).Box(size, centre);
  } else if (v.tag == "Obj_Ramp") {
    set.Use("ramp", CoursePalette::Ramp(), layers::kDefault).Box(size, centre);
  } else if (v.tag == "Obj_SideWall") {
    set.Use("wall", CoursePalette::Wall(), layers::kDefault).Box(size, centre);
  } else if (v.tag == "Obj_Jump") {
    set.Use("paint", CoursePalette::HazardPaint(), layers::kHazard).Tint(CoursePalette::kObstacleOrange).Box(size, centre);
  } else if (centre.y + size.y * 0.5f <= 0.05f && size.y <= 2.0f) {
    // Flat and no higher than the course: something to ride on.
    set.Use("surface", CoursePalette::Surface(), layers::kDefault).Box(size, centre);
  } else {
    set.Use("stripes", CoursePalette::HazardStripes(), layers::kHazard).Box(size, centre);
  }
  return true;
}

// The curved world moves every vertex by the square of its distance ahead, and a face is drawn
// flat between its corners: a floor slab long enough to reach into the bend would be drawn sunk
// below where the skater rides on it. Long faces are cut into strips shorter than the stretch
// the bend leaves flat in front of the skater, so the floor is drawn exactly where it is ridden
// and bends smoothly beyond.
constexpr float kBendStripLength = 6.0f;

void SliceLongSurfaces(Node& root) {
  const Mat4 toRoot = root.WorldToLocal();
  for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
    if (r->mesh == nullptr || !r->material.curved) continue;
    const Mat4 placement = toRoot * r->GetNode().LocalToWorld();
    const Vec3 along{placement.At(2, 0), placement.At(2, 1), placement.At(2, 2)};
    const float origin = placement.At(2, 3);
    const Vec3 lo = r->mesh->LocalBounds().Min(), hi = r->mesh->LocalBounds().Max();
    float nearest = origin, farthest = origin;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
      const float s = along.Dot(p) + origin;
      nearest = corner == 0 ? s : std::min(nearest, s);
      farthest = corner == 0 ? s : std::max(farthest, s);
    }
    if (farthest - nearest <= kBendStripLength) continue;
    MeshBuilder sliced;
    sliced.AppendSliced(*r->mesh, along, origin, kBendStripLength);
    r->mesh = sliced.Build();
  }
}

void DressLooseVolumes(Node& node) {
  if (InsideDressedPiece(node)) return;
  if (node.GetComponent<MeshRenderer>() == nullptr && node.GetComponent<CourseDressing>() == nullptr) {
    MeshSet set;
    bool dressed = false;
    for (const auto& c : node.Components()) {
      if (const auto* v = ComponentCast<const BoxVolume>(c.get())) dressed = DressVolume(*v, set) || dressed;
    }
    if (dressed) {
      set.Emit(node);
      node.AddComponent<CourseDressing>("volume", false);
    }
  }
  const std::vector<Node*> children = node.Children();
  for (Node* child : children) DressLooseVolumes(*child);
}

}  // namespace

void CourseDresser::Install(TemplateLibrary& library) {
  library.SetBuildObserver([](std::string_view name, Node& root) { Dress(name, root); });
}

void CourseDresser::Dress(std::string_view templateName, Node& root) {
  if (!StartsWith(templateName, "course/") && !StartsWith(templateName, "tutorial/")) return;
  if (root.GetComponent<CourseDressing>() != nullptr) return;
  const std::string name(templateName);
  if (StartsWith(templateName, "course/pieces/")) {
    switch (PieceLooks::Dress(templateName, root)) {
      case PieceLooks::Result::Dressed:
        root.AddComponent<CourseDressing>(name, true);
        return;
      case PieceLooks::Result::PartsMissing:
        DevLog::Error("templates/" + name + ".json",
                      "lacks the volume or node its look is built from; drawn as its plain volumes");
        break;
      case PieceLooks::Result::Unknown:
        DevLog::Warning("templates/" + name + ".json", "no look is made for it; drawn as its plain volumes");
        break;
    }
  } else if (StartsWith(templateName, "course/pickups/")) {
    if (PickupLooks::Dress(templateName, root)) {
      root.AddComponent<CourseDressing>(name, true);
      return;
    }
    DevLog::Warning("templates/" + name + ".json",
                    "no look is made for it (or it has no \"Art\" node); drawn as its volumes");
  }
  if (const auto* tile = root.GetComponent<EnvironmentTile>()) {
    const bool startsARun = templateName == "course/tiles/start" || templateName == "course/tiles/revive";
    TileScenery::Dress(templateName, root, tile->length, startsARun);
    root.AddComponent<CourseDressing>("tile scenery", false);
  }
  DressLooseVolumes(root);
  // Pieces and pickups are only ever seen as copies inside tiles and blocks, which cut them there.
  if (!StartsWith(templateName, "course/pieces/") && !StartsWith(templateName, "course/pickups/")) {
    SliceLongSurfaces(root);
  }
}

}  // namespace gv
