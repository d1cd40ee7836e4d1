#pragma once

#include <cmath>

#include "core/math/Vec3.h"

namespace gv {

/// Unit quaternion rotation. Euler angles are in degrees and applied about z, then x, then y
/// (so a yaw turns the already pitched and rolled object).
struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quat() = default;
  constexpr Quat(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

  static constexpr Quat Identity() { return {}; }
  static Quat AngleAxis(float degrees, const Vec3& axis);
  /// Rotation about z by euler.z, then about x by euler.x, then about y by euler.y.
  static Quat Euler(const Vec3& eulerDegrees);
  static Quat Euler(float xDeg, float yDeg, float zDeg) { return Euler({xDeg, yDeg, zDeg}); }

  /// Applies o first, then this. Defined here with Rotate and Normalized: the skeleton, the rag
  /// dolls and every transform call them in their inner loops.
  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 Rotate(const Vec3& v) const {
    // v' = v + 2w (q x v) + 2 q x (q x v)
    const Vec3 q{x, y, z};
    const Vec3 t = q.Cross(v) * 2.0f;
    return v + t * w + q.Cross(t);
  }
  Vec3 operator*(const Vec3& v) const { return Rotate(v); }
  constexpr bool operator==(const Quat&) const = default;

  Quat Inverse() const { return {-x, -y, -z, w}; }
  float Dot(const Quat& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
  Quat Normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-12f) return Identity();
    return {x / length, y / length, z / length, w / length};
  }
  /// Euler angles in degrees, each in [0, 360), such that Euler(result) gives this rotation.
  Vec3 EulerAngles() const;
  bool IsIdentity() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 1.0f; }
};

/// Spherical blend from a to b by t (clamped to 0 ... 1) along the shorter arc.
Quat Slerp(const Quat& a, const Quat& b, float t);

/// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);

}  // namespace gv
