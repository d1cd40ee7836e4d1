/*
 * Builds, combines and inverts 4x4 transforms stored column by column, so the entry at a given
 * column and row is m[column * 4 + row] and the translation sits in m[12] to m[14]. Vectors are
 * columns multiplied from the right. Most builders start from a default Mat4 and write only the
 * entries that differ from the identity, so they rely on that default. Both inverses return the
 * identity when the determinant is close to zero.
 */
#include "core/math/Mat4.h"

#include <cmath>

#include "core/math/Trig.h"

namespace gv {

Mat4 Mat4::Translation(const Vec3& t) {
  Mat4 r;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Mat4 Mat4::Scaling(const Vec3& s) {
  Mat4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

// Expects a unit quaternion, as nothing here normalises it. A quarter turn about z has z and w
// near 0.7071, so zz and wz are 0.5; the first column becomes (0, 1, 0), which turns x into y.
Mat4 Mat4::Rotation(const Quat& q) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat4 r;
  r.m[0] = 1.0f - 2.0f * (yy + zz);
  r.m[1] = 2.0f * (xy + wz);
  r.m[2] = 2.0f * (xz - wy);
  r.m[4] = 2.0f * (xy - wz);
  r.m[5] = 1.0f - 2.0f * (xx + zz);
  r.m[6] = 2.0f * (yz + wx);
  r.m[8] = 2.0f * (xz + wy);
  r.m[9] = 2.0f * (yz - wx);
  r.m[10] = 1.0f - 2.0f * (xx + yy);
  return r;
}

// Gives translation * rotation * scale without two full products, by scaling the rotation's
// columns. A point is thus scaled first: with scale (2, 1, 1), a quarter turn about z and position
// (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and finally (5, 2, 0).
Mat4 Mat4::TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  Mat4 r = Rotation(rotation);
  for (int row = 0; row < 3; ++row) {
    r.m[0 * 4 + row] *= scale.x;
    r.m[1 * 4 + row] *= scale.y;
    r.m[2 * 4 + row] *= scale.z;
  }
  r.m[12] = position.x;
  r.m[13] = position.y;
  r.m[14] = position.z;
  return r;
}

// The view looks down negative z, and depth runs from -1 at the near plane to 1 at the far plane
// after division by w. With near 1 and far 3, m[10] is -2 and m[14] is -3: z = -1 gives -1 / 1,
// and z = -3 gives 3 / 3. The planes must differ and aspect must not be 0.
Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
  const float f = 1.0f / trig::Tanf(fovYDegrees * trig::kDegToRad * 0.5f);
  Mat4 r;
  // Clears the diagonal too, since m[15] must be 0 for w to equal -z.
  r.m = {};
  r.m[0] = f / aspect;
  r.m[5] = f;
  r.m[10] = (farZ + nearZ) / (nearZ - farZ);
  r.m[11] = -1.0f;
  r.m[14] = 2.0f * farZ * nearZ / (nearZ - farZ);
  return r;
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
  Mat4 r;
  // Scale and offset together map each range onto -1 to 1: for left 0 and right 800, m[0] is
  // 0.0025 and m[12] is -1, so x = 800 gives 1. Opposite edges must differ.
  r.m[0] = 2.0f / (right - left);
  r.m[5] = 2.0f / (top - bottom);
  r.m[10] = -2.0f / (farZ - nearZ);
  r.m[12] = -(right + left) / (right - left);
  r.m[13] = -(top + bottom) / (top - bottom);
  r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      // Row of this matrix times column of o, so the product applies o first and this matrix
      // second.
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = sum;
    }
  }
  return r;
}

// Ignores the bottom row and does not divide by w, so it suits affine matrices and not the result
// of Perspective.
Vec3 Mat4::TransformPoint(const Vec3& p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
          m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::TransformVector(const Vec3& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
          m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// Assumes the bottom row is 0, 0, 0, 1; a projection needs Inverse instead.
Mat4 Mat4::AffineInverse() const {
  // Invert the 3x3 part by cofactors, then the translation.
  const float a = m[0], b = m[4], c = m[8];
  const float d = m[1], e = m[5], f = m[9];
  const float g = m[2], h = m[6], i = m[10];
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  // The determinant shrinks with the cube of a uniform scale, so a scale of 1e-7 gives 1e-21 and
  // already falls back to the identity.
  if (std::fabs(det) < 1e-20f) return Identity();
  const float s = 1.0f / det;
  Mat4 r;
  r.m[0] = (e * i - f * h) * s;
  r.m[4] = (c * h - b * i) * s;
  r.m[8] = (b * f - c * e) * s;
  r.m[1] = (f * g - d * i) * s;
  r.m[5] = (a * i - c * g) * s;
  r.m[9] = (c * d - a * f) * s;
  r.m[2] = (d * h - e * g) * s;
  r.m[6] = (b * g - a * h) * s;
  r.m[10] = (a * e - b * d) * s;
  const Vec3 t{m[12], m[13], m[14]};
  // Undoing the move comes before undoing the 3x3 part, so the old translation passes through the
  // inverted part and is negated: scale 2 with translation 6 gives -3.
  const Vec3 it = r.TransformVector(t);
  r.m[12] = -it.x;
  r.m[13] = -it.y;
  r.m[14] = -it.z;
  return r;
}

Mat4 Mat4::Inverse() const {
  const auto& a = m;
  Mat4 inv;
  auto& o = inv.m;
  o[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
         a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  o[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
         a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  o[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
         a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  o[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
          a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  o[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
         a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  o[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
         a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  o[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
         a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  o[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
          a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  o[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
         a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  o[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
         a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  o[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
          a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  o[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
          a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  o[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
         a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  o[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
         a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  o[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
          a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  o[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
          a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // The entries of o are still unscaled cofactors here, so the first column of the input times the
  // first row of o yields the determinant. Scaling them earlier would spoil it.
  const float det = a[0] * o[0] + a[1] * o[4] + a[2] * o[8] + a[3] * o[12];
  if (std::fabs(det) < 1e-30f) return Identity();
  const float s = 1.0f / det;
  for (float& v : o) v *= s;
  return inv;
}

// For a pure rotation this equals the inverse.
Mat4 Mat4::Transposed() const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) r.m[row * 4 + c] = m[c * 4 + row];
  return r;
}

}  // namespace gv
