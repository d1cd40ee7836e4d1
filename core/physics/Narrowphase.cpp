#include "core/physics/Narrowphase.h"

#include <algorithm>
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

float SegmentBoxDistance(const Vec3& a, const Vec3& b, const OrientedBox& box) {
  // In the box's frame the squared distance of the point a + t (b - a) is a sum over the axes of
  // (how far it sticks out)², a convex quadratic between the parameters where the point crosses a
  // face plane. The least value on each of those pieces is found exactly.
  const Vec3 origin = box.ToLocal(a);
  const Vec3 d = box.ToLocal(b) - origin;
  std::array<float, 8> cuts{};
  int cutCount = 0;
  cuts[cutCount++] = 0.0f;
  cuts[cutCount++] = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.0f) continue;
    for (const float face : {-box.halfExtents[i], box.halfExtents[i]}) {
      const float t = (face - origin[i]) / d[i];
      if (t > 0.0f && t < 1.0f) cuts[cutCount++] = t;
    }
  }
  for (int i = 1; i < cutCount; ++i) {  // at most eight values: an insertion sort
    for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
  }
  auto squaredAt = [&](float t) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
      const float excess = std::fabs(origin[i] + d[i] * t) - box.halfExtents[i];
      if (excess > 0.0f) sum += excess * excess;
    }
    return sum;
  };
  float best = squaredAt(0.0f);
  for (int k = 0; k + 1 < cutCount; ++k) {
    const float t0 = cuts[k];
    const float t1 = cuts[k + 1];
    const float mid = 0.5f * (t0 + t1);
    // On this piece each axis is beyond one face (or inside): the sum is one quadratic.
    float slope = 0.0f;
    float curvature = 0.0f;
    for (int i = 0; i < 3; ++i) {
      const float p = origin[i] + d[i] * mid;
      const float h = box.halfExtents[i];
      if (p > h) slope += d[i] * (origin[i] - h);
      if (p < -h) slope += d[i] * (origin[i] + h);
      if (p > h || p < -h) curvature += d[i] * d[i];
    }
    float t = t1;
    if (curvature > 0.0f) t = Clamp(-slope / curvature, t0, t1);
    best = std::min({best, squaredAt(t), squaredAt(t1)});
  }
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
