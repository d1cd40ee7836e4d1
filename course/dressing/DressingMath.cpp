/*
 * Converts positions and rotations between nodes by way of world space, and finds the volumes that
 * looks are measured from.
 */
#include "course/dressing/DressingMath.h"

#include "core/physics/BoxVolume.h"
#include "core/scene/Node.h"

namespace gv::dressing {

Vec3 PointIn(const Node& target, const Node& node, const Vec3& local) {
  return target.WorldToLocal().TransformPoint(node.TransformPoint(local));
}

Quat RotationIn(const Node& target, const Node& node) {
  // The order matters: the node's turn applies first, then the target's is undone. A node at 120
  // degrees about y under a target at 90 gives 30.
  return target.WorldRotation().Inverse() * node.WorldRotation();
}

BoxVolume* SolidVolume(const Node& node) {
  for (const auto& c : node.Components()) {
    if (auto* v = ComponentCast<BoxVolume>(c.get()); v != nullptr && !v->isTrigger) return v;
  }
  return nullptr;
}

BoxVolume* VolumeTagged(const Node& node, std::string_view tag) {
  for (BoxVolume* v : node.GetComponentsInChildren<BoxVolume>(true)) {
    if (v->tag == tag) return v;
  }
  return nullptr;
}

}  // namespace gv::dressing
