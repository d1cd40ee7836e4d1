#pragma once

#include <array>

#include "core/math/Bounds.h"
#include "core/math/Mat4.h"

namespace gv {

/// The six planes of a camera's view volume, taken from its view-projection matrix (GL clip
/// space). Used to skip drawers whose world bounds lie wholly outside the picture.
class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);

  /// False only when the box is certainly outside (it lies beyond one plane); a box near a corner
  /// may pass although unseen, which costs a draw but never loses one.
  bool Intersects(const Bounds& box) const;

 private:
  struct Plane {
    Vec3 normal;
    float distance = 0.0f;  ///< a point p is inside when normal . p + distance >= 0
  };
  std::array<Plane, 6> planes_;
};

/// Bounds of a local box after an affine transform (the box around its eight moved corners).
Bounds TransformBounds(const Mat4& transform, const Bounds& local);

}  // namespace gv
