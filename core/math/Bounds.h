#pragma once

#include "core/math/Vec3.h"

namespace gv {

/// Axis-aligned box: centre and extents (half the size).
struct Bounds {
  Vec3 center;
  Vec3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(const Vec3& inCenter, const Vec3& size) : center(inCenter), extents(size * 0.5f) {}

  static constexpr Bounds FromMinMax(const Vec3& min, const Vec3& max) {
    Bounds b;
    b.center = (min + max) * 0.5f;
    b.extents = (max - min) * 0.5f;
    return b;
  }

  constexpr Vec3 Min() const { return center - extents; }
  constexpr Vec3 Max() const { return center + extents; }
  constexpr Vec3 Size() const { return extents * 2.0f; }

  /// Grows the box to hold p.
  void Encapsulate(const Vec3& p) { *this = FromMinMax(gv::Min(Min(), p), gv::Max(Max(), p)); }
  void Encapsulate(const Bounds& o) { *this = FromMinMax(gv::Min(Min(), o.Min()), gv::Max(Max(), o.Max())); }

  /// True when the boxes overlap with positive volume on every axis (touching faces do not count).
  constexpr bool Intersects(const Bounds& o) const {
    const Vec3 aMin = Min(), aMax = Max(), bMin = o.Min(), bMax = o.Max();
    return aMax.x > bMin.x && bMax.x > aMin.x && aMax.y > bMin.y && bMax.y > aMin.y && aMax.z > bMin.z &&
           bMax.z > aMin.z;
  }
  /// True when p lies inside or on the box.
  constexpr bool Contains(const Vec3& p) const {
    const Vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace gv
