#pragma once

#include <string_view>

#include "core/math/Quat.h"
#include "core/math/Vec3.h"

namespace gv {

class BoxVolume;
class Node;

/// Where the parts of a piece go: the dresser builds every look in the space of the node that
/// draws it, from volumes that may sit on other nodes of the same template.
namespace dressing {

/// A point given in `node`'s space, in the space of `target` (an ancestor, a descendant or a
/// relative of it in one template).
Vec3 PointIn(const Node& target, const Node& node, const Vec3& local);
/// The rotation of `node` as seen from `target` (scale ignored).
Quat RotationIn(const Node& target, const Node& node);
/// The first solid (non-trigger) volume on the node itself, else nullptr.
BoxVolume* SolidVolume(const Node& node);
/// The first volume with this tag on the node or below it, else nullptr.
BoxVolume* VolumeTagged(const Node& node, std::string_view tag);

}  // namespace dressing
}  // namespace gv
