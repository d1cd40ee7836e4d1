#include "core/graphics/Frustum.h"

#include <cmath>

namespace gv {

Frustum::Frustum(const Mat4& m) {
  // Gribb & Hartmann: each plane is the last row of the matrix plus or minus one of the others.
  auto row = [&m](int r) { return std::array<float, 4>{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
  const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  const std::array<std::array<float, 4>, 3> axes{r0, r1, r2};
  int i = 0;
  for (const auto& axis : axes) {
    for (float sign : {1.0f, -1.0f}) {
      const float a = r3[0] + sign * axis[0], b = r3[1] + sign * axis[1], c = r3[2] + sign * axis[2],
                  d = r3[3] + sign * axis[3];
      const float length = std::sqrt(a * a + b * b + c * c);
      const float inv = length > 0.0f ? 1.0f / length : 0.0f;
      planes_[i++] = Plane{{a * inv, b * inv, c * inv}, d * inv};
    }
  }
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const Plane& plane : planes_) {
    // Distance of the box corner farthest along the plane's normal.
    const float reach = std::fabs(plane.normal.x) * box.extents.x + std::fabs(plane.normal.y) * box.extents.y +
                        std::fabs(plane.normal.z) * box.extents.z;
    if (plane.normal.Dot(box.center) + plane.distance + reach < 0.0f) return false;
  }
  return true;
}

Bounds TransformBounds(const Mat4& t, const Bounds& local) {
  // Arvo: the new extents are the absolute matrix times the old extents.
  const Vec3 center = t.TransformPoint(local.center);
  Vec3 extents;
  for (int r = 0; r < 3; ++r) {
    extents[r] = std::fabs(t.At(r, 0)) * local.extents.x + std::fabs(t.At(r, 1)) * local.extents.y +
                 std::fabs(t.At(r, 2)) * local.extents.z;
  }
  Bounds out;
  out.center = center;
  out.extents = extents;
  return out;
}

}  // namespace gv
