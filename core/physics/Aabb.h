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
  bool Crosses(const Aabb& box) const { return CrossesGrown(box, Vec3{}); }

  /// Crosses(box.Expanded(reach)), without building the grown box: the broad phase asks it of
  /// every tree node a query reaches. It runs without early exits, since branches on float
  /// compares mispredict there; the entry only grows and the exit only shrinks, so testing them
  /// once at the end answers as testing after every axis would.
  [[gnu::always_inline]] bool CrossesGrown(const Aabb& box, const Vec3& reach) const {
    Span span{0.0f, length, true};
    span.Clip(box.min.x - reach.x, box.max.x + reach.x, origin.x, inverseDirection.x, moves[0]);
    span.Clip(box.min.y - reach.y, box.max.y + reach.y, origin.y, inverseDirection.y, moves[1]);
    span.Clip(box.min.z - reach.z, box.max.z + reach.z, origin.z, inverseDirection.z, moves[2]);
    return span.within & !(span.enter > span.exit);
  }

 private:
  /// The part of the segment inside the slabs clipped so far.
  struct Span {
    float enter;
    float exit;
    bool within;  ///< false once the segment lies beside a slab it does not move across

    [[gnu::always_inline]] void Clip(float low, float high, float start, float inverse, bool moving) {
      if (!moving) {
        within &= !(start < low) & !(start > high);
        return;
      }
      const float t1 = (low - start) * inverse;
      const float t2 = (high - start) * inverse;
      // Each of these is one min or max instruction, with the meaning of a swap when t1 > t2.
      const float near = t2 < t1 ? t2 : t1;
      const float far = t1 > t2 ? t1 : t2;
      enter = near > enter ? near : enter;
      exit = far < exit ? far : exit;
    }
  };
};

}  // namespace gv
