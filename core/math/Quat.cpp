/*
 * Builds rotations from an axis or Euler angles, reads Euler angles back, and blends or compares
 * two rotations. Euler and EulerAngles must agree on the order of the three axes, so a change to
 * one needs the matching change in the other. Trigonometry runs in double through gv::trig and is
 * narrowed to float for the result.
 */
#include "core/math/Quat.h"

#include <cmath>

#include "core/math/Trig.h"

namespace gv {

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
  const Vec3 n = axis.Normalized();
  // Halves the angle and converts it to radians in one step: 90 degrees gives pi/4.
  const double half = static_cast<double>(degrees) * trig::kPi / 360.0;
  const float s = static_cast<float>(trig::Sin(half));
  return {n.x * s, n.y * s, n.z * s, static_cast<float>(trig::Cos(half))};
}

Quat Quat::Euler(const Vec3& e) {
  const Quat qx = AngleAxis(e.x, Vec3::Right());
  const Quat qy = AngleAxis(e.y, Vec3::Up());
  const Quat qz = AngleAxis(e.z, Vec3::Forward());
  return qy * (qx * qz);
}

namespace {
float WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  if (wrapped >= 360.0) wrapped -= 360.0;
  return static_cast<float>(wrapped);
}
}  // namespace

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz. Matrix element m12 (row 1, col 2) = -sin(x).
  const double qx = x, qy = y, qz = z, qw = w;
  const double sinX = -2.0 * (qy * qz - qw * qx);
  double ex = 0.0;
  double ey = 0.0;
  double ez = 0.0;
  // From about 0.08 degrees short of +-90, the Atan2 arguments in the other branch shrink toward
  // zero and no longer separate yaw from roll.
  if (std::fabs(sinX) >= 0.999999) {
    // Gimbal lock: pitch of +-90 degrees; fold the roll into the yaw.
    ex = sinX > 0 ? trig::kHalfPi : -trig::kHalfPi;
    ey = trig::Atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
    ez = 0.0;
  } else {
    ex = trig::Asin(sinX);
    ey = trig::Atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
    ez = trig::Atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
  }
  constexpr double kToDeg = 180.0 / trig::kPi;
  return {WrapDegrees(ex * kToDeg), WrapDegrees(ey * kToDeg), WrapDegrees(ez * kToDeg)};
}

Quat Slerp(const Quat& a, const Quat& bIn, float t) {
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  Quat b = bIn;
  double cosTheta = a.Dot(b);
  // q and -q are the same rotation; negating b on a negative dot takes the shorter arc.
  if (cosTheta < 0.0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  double wa = 1.0 - t;
  double wb = t;
  // Nearly equal rotations keep the linear weights, because sinTheta would be a divisor close to
  // zero.
  if (cosTheta < 0.9995) {
    const double theta = trig::Acos(cosTheta);
    const double sinTheta = trig::Sin(theta);
    wa = trig::Sin((1.0 - t) * theta) / sinTheta;
    wb = trig::Sin(t * theta) / sinTheta;
  }
  const Quat blended{static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                     static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)};
  return blended.Normalized();
}

float Angle(const Quat& a, const Quat& b) {
  // The dot is the cosine of half the angle: 0.7071 gives 45, doubled to 90 degrees. The absolute
  // value makes q and -q count as equal.
  const double dot = std::fabs(static_cast<double>(a.Dot(b)));
  const double clamped = dot > 1.0 ? 1.0 : dot;
  return static_cast<float>(2.0 * trig::Acos(clamped) * 180.0 / trig::kPi);
}

}  // namespace gv
