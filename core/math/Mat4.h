#pragma once

#include <array>

#include "core/math/Quat.h"
#include "core/math/Vec3.h"

namespace gv {

/// 4x4 matrix, column-major (m[column * 4 + row]), acting on column vectors: p' = M * p.
struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 Identity() { return {}; }
  static Mat4 Translation(const Vec3& t);
  static Mat4 Scaling(const Vec3& s);
  static Mat4 Rotation(const Quat& q);
  /// Translation * Rotation * Scale.
  static Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);
  /// Right-handed perspective projection onto GL clip space, fovY in degrees.
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
  static Mat4 Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);

  float& At(int row, int column) { return m[column * 4 + row]; }
  float At(int row, int column) const { return m[column * 4 + row]; }

  Mat4 operator*(const Mat4& o) const;
  Vec3 TransformPoint(const Vec3& p) const;
  /// Direction transform: rotation and scale, no translation.
  Vec3 TransformVector(const Vec3& v) const;
  Vec3 GetTranslation() const { return {m[12], m[13], m[14]}; }
  /// Inverse of an affine matrix (last row 0 0 0 1); a singular matrix gives the identity.
  Mat4 AffineInverse() const;
  /// General 4x4 inverse; a singular matrix gives the identity.
  Mat4 Inverse() const;
  Mat4 Transposed() const;
};

}  // namespace gv
