#pragma once

#include <algorithm>
#include <array>
#include <limits>

#include "core/math/Vec2.h"
#include "core/math/Vec3.h"

namespace gv {

/// An axis-aligned region of a surface (layout units) that drawing and the pointer are kept to.
struct UiClip {
  Vec2 min;
  Vec2 max;

  static UiClip Everything() {
    constexpr float kFar = std::numeric_limits<float>::max();
    return {{-kFar, -kFar}, {kFar, kFar}};
  }
  /// The bounds of a rectangle's world corners.
  static UiClip Around(const std::array<Vec3, 4>& corners) {
    UiClip clip{{corners[0].x, corners[0].y}, {corners[0].x, corners[0].y}};
    for (const Vec3& c : corners) {
      clip.min = {std::min(clip.min.x, c.x), std::min(clip.min.y, c.y)};
      clip.max = {std::max(clip.max.x, c.x), std::max(clip.max.y, c.y)};
    }
    return clip;
  }
  UiClip Intersect(const UiClip& o) const {
    return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)}, {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
  }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool IsEverything() const { return min.x == Everything().min.x && max.x == Everything().max.x; }
  bool operator==(const UiClip&) const = default;
};

}  // namespace gv
