#pragma once

#include "core/math/Bounds.h"
#include "core/math/Vec3.h"

namespace gv {

/// Axis-aligned box by its corners, the form the broad phase tests fastest.
struct Aabb {
  Vec3 min;
  Vec3 max;

  static Aabb FromBounds(const Bounds& b) { return {b.Min(), b.Max()}; }
  static Aabb Union(const Aabb& a, const Aabb& b) { return {gv::Min(a.min, b.min), gv::Max(a.max, b.max)}; }

  Aabb Expanded(float margin) const {
    const Vec3 m{margin, margin, margin};
    return {min - m, max + m};
  }
  Aabb Expanded(const Vec3& halfExtents) const { return {min - halfExtents, max + halfExtents}; }
  Aabb Shifted(const Vec3& offset) const { return {min + offset, max + offset}; }

  /// Touching counts: the broad phase must never drop what the exact tests call a contact.
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
  bool Contains(const Aabb& o) const {
    return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && o.max.x <= max.x && o.max.y <= max.y &&
           o.max.z <= max.z;
  }
  /// Half the surface area: the cost measure of the tree.
  float HalfArea() const {
    const Vec3 d = max - min;
    return d.x * d.y + d.y * d.z + d.z * d.x;
  }
};

/// A segment prepared for repeated slab tests against boxes.
struct SegmentProbe {
  Vec3 origin;
  Vec3 inverseDirection;  ///< 1 / direction per axis; unused on axes the segment does not move along
  bool moves[3];          ///< false where the direction component is (nearly) zero
  float length;           ///< along the unit direction

  SegmentProbe(const Vec3& inOrigin, const Vec3& unitDirection, float inLength)
      : origin(inOrigin), length(inLength) {
    for (int i = 0; i < 3; ++i) {
      moves[i] = unitDirection[i] > 1e-12f || unitDirection[i] < -1e-12f;
      inverseDirection[i] = moves[i] ? 1.0f / unitDirection[i] : 0.0f;
    }
  }

  /// True when the segment meets the box (inclusive of its surface).
  bool Crosses(const Aabb& box) const {
    float enter = 0.0f;
    float exit = length;
    for (int i = 0; i < 3; ++i) {
      if (!moves[i]) {
        if (origin[i] < box.min[i] || origin[i] > box.max[i]) return false;
        continue;
      }
      float t1 = (box.min[i] - origin[i]) * inverseDirection[i];
      float t2 = (box.max[i] - origin[i]) * inverseDirection[i];
      if (t1 > t2) {
        const float swap = t1;
        t1 = t2;
        t2 = swap;
      }
      if (t1 > enter) enter = t1;
      if (t2 < exit) exit = t2;
      if (enter > exit) return false;
    }
    return true;
  }
};

}  // namespace gv
