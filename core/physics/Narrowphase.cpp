#include "core/physics/Narrowphase.h"

#include <array>
#include <cmath>
#include <limits>

#include "core/math/MathUtil.h"

namespace gv::narrowphase {

namespace {

constexpr float kParallel = 1e-6f;

/// The candidate separating axes of two boxes: the target's faces first (their normals read best
/// as surface normals), then the mover's faces, then the edge-edge crosses. Near-zero crosses
/// (parallel edges) are left out.
int CandidateAxes(const OrientedBox& target, const OrientedBox& moving, std::array<Vec3, 15>& out) {
  int count = 0;
  for (const Vec3& axis : target.axes) out[count++] = axis;
  // Two unturned boxes share their face axes and every cross is one of them again or zero: the
  // repeats could never win the strict comparisons below, so they are not tried.
  if (target.IsAxisAligned() && moving.IsAxisAligned()) return count;
  for (const Vec3& axis : moving.axes) out[count++] = axis;
  for (const Vec3& a : target.axes) {
    for (const Vec3& b : moving.axes) {
      const Vec3 cross = a.Cross(b);
      const float length = cross.Length();
      if (length > kParallel) out[count++] = cross / length;
    }
  }
  return count;
}

}  // namespace

std::optional<Contact> SweepBox(const OrientedBox& moving, const Vec3& direction, float maxDistance,
                                const OrientedBox& target) {
  std::array<Vec3, 15> axes;
  const int count = CandidateAxes(target, moving, axes);
  const Vec3 offset = target.center - moving.center;

  float latestEnter = -std::numeric_limits<float>::infinity();
  float earliestExit = std::numeric_limits<float>::infinity();
  Vec3 enterNormal;
  float leastPenetration = std::numeric_limits<float>::infinity();
  Vec3 penetrationNormal;

  for (int i = 0; i < count; ++i) {
    const Vec3& axis = axes[i];
    const float reach = moving.ProjectedRadius(axis) + target.ProjectedRadius(axis);
    const float gap = offset.Dot(axis);      // where the target lies along the axis
    const float speed = direction.Dot(axis);  // how fast the mover closes that gap
    const Vec3 towardMover = gap >= 0.0f ? -axis : axis;

    const float penetration = reach - std::fabs(gap);
    if (penetration < leastPenetration) {
      leastPenetration = penetration;
      penetrationNormal = towardMover;
    }
    if (std::fabs(speed) < 1e-9f) {
      if (penetration < 0.0f) return std::nullopt;  // never meets along this axis
      continue;
    }
    const float t1 = (gap - reach) / speed;
    const float t2 = (gap + reach) / speed;
    const float enter = t1 < t2 ? t1 : t2;
    const float exit = t1 < t2 ? t2 : t1;
    if (enter > latestEnter) {
      latestEnter = enter;
      enterNormal = towardMover;
    }
    if (exit < earliestExit) earliestExit = exit;
    if (latestEnter > earliestExit || earliestExit < 0.0f) return std::nullopt;
  }
  if (latestEnter > maxDistance) return std::nullopt;

  Contact contact;
  if (latestEnter <= 0.0f) {
    contact.distance = 0.0f;
    contact.normal = penetrationNormal;
  } else {
    contact.distance = latestEnter;
    contact.normal = enterNormal;
  }
  contact.point = target.ClosestPoint(moving.center + direction * contact.distance);
  return contact;
}

std::optional<Contact> RayBox(const Vec3& origin, const Vec3& direction, float maxDistance, const OrientedBox& box) {
  const Vec3 o = box.ToLocal(origin);
  const Vec3 d{direction.Dot(box.axes[0]), direction.Dot(box.axes[1]), direction.Dot(box.axes[2])};
  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  int nearAxis = -1;
  float nearSign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float h = box.halfExtents[i];
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -h || o[i] > h) return std::nullopt;
      continue;
    }
    float t1 = (-h - o[i]) / d[i];
    float t2 = (h - o[i]) / d[i];
    float sign = -1.0f;  // entering through the negative face
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1.0f;
    }
    if (t1 > tNear) {
      tNear = t1;
      nearAxis = i;
      nearSign = sign;
    }
    if (t2 < tFar) tFar = t2;
    if (tNear > tFar) return std::nullopt;
  }
  if (nearAxis < 0 || tNear < 0.0f || tNear > maxDistance) return std::nullopt;
  Contact contact;
  contact.distance = tNear;
  contact.normal = box.axes[nearAxis] * nearSign;
  contact.point = origin + direction * tNear;
  return contact;
}

namespace {
float PointBoxDistanceSquared(const OrientedBox& box, const Vec3& p) {
  const Vec3 local = box.ToLocal(p);
  float sum = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float excess = std::fabs(local[i]) - box.halfExtents[i];
    if (excess > 0.0f) sum += excess * excess;
  }
  return sum;
}
}  // namespace

float SegmentBoxDistance(const Vec3& a, const Vec3& b, const OrientedBox& box) {
  // The squared distance to a convex set is convex along the segment, so a golden-section search
  // finds its minimum; 60 rounds shrink the interval below float precision.
  constexpr float kInvPhi = 0.6180339887f;
  const Vec3 ab = b - a;
  float lo = 0.0f;
  float hi = 1.0f;
  float x1 = hi - (hi - lo) * kInvPhi;
  float x2 = lo + (hi - lo) * kInvPhi;
  float f1 = PointBoxDistanceSquared(box, a + ab * x1);
  float f2 = PointBoxDistanceSquared(box, a + ab * x2);
  for (int i = 0; i < 60; ++i) {
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - (hi - lo) * kInvPhi;
      f1 = PointBoxDistanceSquared(box, a + ab * x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + (hi - lo) * kInvPhi;
      f2 = PointBoxDistanceSquared(box, a + ab * x2);
    }
  }
  float best = f1 < f2 ? f1 : f2;
  const float atA = PointBoxDistanceSquared(box, a);
  const float atB = PointBoxDistanceSquared(box, b);
  if (atA < best) best = atA;
  if (atB < best) best = atB;
  return std::sqrt(best);
}

bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
  std::array<Vec3, 15> axes;
  const int count = CandidateAxes(b, a, axes);
  const Vec3 offset = b.center - a.center;
  for (int i = 0; i < count; ++i) {
    const float reach = a.ProjectedRadius(axes[i]) + b.ProjectedRadius(axes[i]);
    if (std::fabs(offset.Dot(axes[i])) >= reach) return false;
  }
  return true;
}

}  // namespace gv::narrowphase
