#pragma once

#include "core/math/Quat.h"
#include "core/math/Vec3.h"

namespace gv {

/// Normalised linear blend of two rotations along the shorter arc. Close enough to a spherical
/// blend for the small steps between keys and the weights of a crossfade, and it needs no
/// trigonometry, which keeps sampling cheap and bit-identical on every platform.
inline Quat Nlerp(const Quat& a, const Quat& b, float t) {
  const float sign = a.Dot(b) < 0.0f ? -1.0f : 1.0f;
  const float wa = 1.0f - t;
  const float wb = t * sign;
  return Quat{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}.Normalized();
}

/// The local placement of one bone (a node of a model), as an animation writes it.
struct BonePose {
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::One();

  bool operator==(const BonePose&) const = default;
};

/// a at weight 0, b at weight 1.
inline BonePose Blend(const BonePose& a, const BonePose& b, float weight) {
  return {Lerp(a.position, b.position, weight), Nlerp(a.rotation, b.rotation, weight),
          Lerp(a.scale, b.scale, weight)};
}

}  // namespace gv
