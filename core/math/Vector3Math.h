#pragma once

#include <algorithm>

#include "core/math/Vec3.h"

namespace gv {

/// Eased moves of interface elements.
struct Vector3Math {
  /// Moves from start toward end by the fraction `percent` of the distance left, but by no more
  /// than `maxSpeed`; never passes end, and gives end when the two coincide.
  static Vec3 Interpolate(const Vec3& start, const Vec3& end, float percent, float maxSpeed) {
    const float step = std::min(maxSpeed, Distance(start, end) * percent);
    return MoveTowards(start, end, step);
  }
};

}  // namespace gv
