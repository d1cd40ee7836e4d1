#pragma once

#include <optional>

#include "core/math/Vec3.h"
#include "core/physics/OrientedBox.h"

namespace gv::narrowphase {

/// Where a moving shape first touches another.
struct Contact {
  float distance = 0;  ///< along the unit direction; 0 when touching or overlapping at the start
  Vec3 normal;         ///< unit surface normal of the other shape at the contact, facing the mover
  Vec3 point;          ///< a point of the contact on the other shape's surface
};

/// Box `moving` swept along the unit `direction` up to maxDistance against `target`, by the
/// separating axis test over the 15 candidate axes. Touching counts as contact. A box that
/// already overlaps at the start gives distance 0 and the normal of least penetration.
std::optional<Contact> SweepBox(const OrientedBox& moving, const Vec3& direction, float maxDistance,
                                const OrientedBox& target);

/// First crossing of a ray with the box surface within maxDistance. A ray that starts inside the
/// box does not hit it (it only sees surfaces it enters).
std::optional<Contact> RayBox(const Vec3& origin, const Vec3& direction, float maxDistance, const OrientedBox& box);

/// Shortest distance between the segment a-b and the box (0 when they touch or cross).
float SegmentBoxDistance(const Vec3& a, const Vec3& b, const OrientedBox& box);

/// True when the two boxes overlap with positive depth on every axis (touching is not overlap).
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b);

}  // namespace gv::narrowphase
