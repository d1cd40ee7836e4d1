#pragma once

#include <cmath>

namespace gv {

/// Three floats. Course coordinates: x across the course, y up, z along the course (the skater
/// runs toward +z and stays near z = 0).
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}

  static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vec3 Down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }

  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;

  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

  constexpr float Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
  constexpr Vec3 Cross(const Vec3& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  /// Component-wise product.
  constexpr Vec3 Scale(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(SqrLength()); }
  /// Unit vector, or zero when the length is at most 1e-5.
  Vec3 Normalized() const {
    const float length = Length();
    return length > 1e-5f ? *this / length : Vec3{};
  }
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }

inline Vec3 Min(const Vec3& a, const Vec3& b) {
  return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
inline Vec3 Max(const Vec3& a, const Vec3& b) {
  return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}
inline Vec3 Abs(const Vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
inline float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }

/// Moves a point toward target by at most maxStep along the straight line; never passes target.
inline Vec3 MoveTowards(const Vec3& value, const Vec3& target, float maxStep) {
  const Vec3 diff = target - value;
  const float length = diff.Length();
  if (length <= maxStep || length == 0.0f) return target;
  return value + diff / length * maxStep;
}

/// Linear blend with t clamped to 0 ... 1.
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  return a + (b - a) * t;
}

}  // namespace gv
