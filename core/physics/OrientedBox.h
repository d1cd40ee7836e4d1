#pragma once

#include <array>

#include "core/math/Bounds.h"
#include "core/math/Mat4.h"
#include "core/math/Quat.h"
#include "core/math/Vec3.h"

namespace gv {

/// A box in world space: centre, three unit axes and the half extents along them.
struct OrientedBox {
  Vec3 center;
  std::array<Vec3, 3> axes{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
  Vec3 halfExtents;

  static OrientedBox Axis(const Vec3& center, const Vec3& halfExtents) {
    return {center, {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}, halfExtents};
  }
  static OrientedBox Rotated(const Vec3& center, const Vec3& halfExtents, const Quat& rotation);
  /// The box (centre, size) of a node-space volume placed by the node's matrix. Scale stretches the
  /// half extents; a shear from uneven scale under rotation is ignored.
  static OrientedBox FromLocal(const Mat4& localToWorld, const Vec3& localCenter, const Vec3& localSize);

  /// Half the box's projection onto a unit axis.
  float ProjectedRadius(const Vec3& axis) const;
  /// The smallest axis-aligned box that holds it.
  Bounds WorldBounds() const;
  /// The point of the box closest to p.
  Vec3 ClosestPoint(const Vec3& p) const;
  Vec3 ToLocal(const Vec3& p) const;
  bool IsAxisAligned() const;
};

}  // namespace gv
