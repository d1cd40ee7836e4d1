/*
 * Builds boxes from a rotation or a node matrix and answers the projection and closest-point
 * questions of the collision tests. ToLocal and ClosestPoint use plain dot products instead of an
 * inverse, so the axes must stay unit length and perpendicular.
 */
#include "core/physics/OrientedBox.h"

#include <cmath>

#include "core/math/MathUtil.h"

namespace gv {

OrientedBox OrientedBox::Rotated(const Vec3& center, const Vec3& halfExtents, const Quat& rotation) {
  return {center, {rotation.Rotate({1, 0, 0}), rotation.Rotate({0, 1, 0}), rotation.Rotate({0, 0, 1})}, halfExtents};
}

OrientedBox OrientedBox::FromLocal(const Mat4& m, const Vec3& localCenter, const Vec3& localSize) {
  OrientedBox box;
  box.center = m.TransformPoint(localCenter);
  for (int i = 0; i < 3; ++i) {
    // The column's length is the scale along that axis: a local size of 2 under scale 3 gives a
    // half extent of 2 * 0.5 * 3 = 3.
    const Vec3 column{m.m[i * 4 + 0], m.m[i * 4 + 1], m.m[i * 4 + 2]};
    const float length = column.Length();
    // A column scaled to nothing has no direction, so the world axis stands in and the division by
    // zero is avoided.
    box.axes[i] = length > 1e-12f ? column / length : Vec3{i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f};
    box.halfExtents[i] = std::fabs(localSize[i]) * 0.5f * length;
  }
  return box;
}

float OrientedBox::ProjectedRadius(const Vec3& axis) const {
  return halfExtents.x * std::fabs(axes[0].Dot(axis)) + halfExtents.y * std::fabs(axes[1].Dot(axis)) +
         halfExtents.z * std::fabs(axes[2].Dot(axis));
}

Bounds OrientedBox::WorldBounds() const {
  Bounds b;
  b.center = center;
  for (int i = 0; i < 3; ++i) {
    const Vec3 unit{i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f};
    b.extents[i] = ProjectedRadius(unit);
  }
  return b;
}

Vec3 OrientedBox::ToLocal(const Vec3& p) const {
  const Vec3 d = p - center;
  return {d.Dot(axes[0]), d.Dot(axes[1]), d.Dot(axes[2])};
}

Vec3 OrientedBox::ClosestPoint(const Vec3& p) const {
  const Vec3 local = ToLocal(p);
  Vec3 result = center;
  for (int i = 0; i < 3; ++i) result += axes[i] * Clamp(local[i], -halfExtents[i], halfExtents[i]);
  return result;
}

bool OrientedBox::IsAxisAligned() const {
  // A box turned by 90 degrees fails this even though its faces still line up with the world axes.
  return axes[0].x == 1.0f && axes[1].y == 1.0f && axes[2].z == 1.0f;
}

}  // namespace gv
