#include "core/graphics/Camera.h"

#include <algorithm>

#include "core/scene/Node.h"

namespace gv {

Mat4 Camera::ViewMatrix() const {
  const Node& node = GetNode();
  // Scale is ignored: a camera under a scaled parent still sees the world at its true size.
  const Mat4 worldRT = Mat4::TRS(node.WorldPosition(), node.WorldRotation(), Vec3::One());
  return Mat4::Scaling({1.0f, 1.0f, -1.0f}) * worldRT.AffineInverse();
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  const float nearZ = std::max(nearClip, 0.001f);
  const float farZ = std::max(farClip, nearZ + 0.01f);
  const float safeAspect = aspect > 0.0f ? aspect : 1.0f;
  if (orthographic) {
    const float h = std::max(orthographicSize, 0.001f);
    return Mat4::Orthographic(-h * safeAspect, h * safeAspect, -h, h, nearZ, farZ);
  }
  return Mat4::Perspective(std::clamp(fieldOfView, 1.0f, 179.0f), safeAspect, nearZ, farZ);
}

Vec3 Camera::WorldPosition() const { return GetNode().WorldPosition(); }

}  // namespace gv
