#pragma once

#include <cstdint>

#include "core/graphics/LayerMask.h"
#include "core/math/Color.h"
#include "core/math/Mat4.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// What a camera fills its picture with before drawing.
enum class CameraClearMode {
  Skybox = 0,      ///< the scene's sky gradient
  SolidColor = 1,  ///< `backgroundColor`
  DepthOnly = 2,   ///< keeps what cameras drawn before it left (background camera, then gameplay camera)
};

/// A perspective (or orthographic) view from its node, looking along the node's +z with +y up.
/// Enabled cameras are drawn in increasing `depth`; equal depths keep scene order.
class Camera final : public ComponentOf<Camera> {
 public:
  static constexpr std::string_view kTypeName = "Camera";
  static const FieldTable<Camera>& Fields();  ///< see RegisterGraphicsComponents

  float fieldOfView = 60.0f;  ///< vertical, degrees, clamped to 1 ... 179
  float nearClip = 0.3f;      ///< world units, > 0
  float farClip = 400.0f;     ///< world units, > nearClip
  bool orthographic = false;
  float orthographicSize = 5.0f;  ///< half the picture's height in world units when orthographic
  CameraClearMode clearMode = CameraClearMode::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  uint32_t cullingMask = layers::kAll;  ///< layers this camera draws
  float depth = 0.0f;                   ///< draw order: lower first
  /// Layers whose drawers, where something opaque stands in front of them, show through it as a
  /// flat silhouette in `silhouetteColor` (alpha: how strongly), so a rider inside a loop or a
  /// pipe stays in sight. Only drawers up to `silhouetteDistance` units ahead of the camera.
  uint32_t silhouetteMask = 0;
  Color silhouetteColor{1.0f, 1.0f, 1.0f, 0.5f};
  float silhouetteDistance = 30.0f;

  /// World to view: GL's view space, looking down -z (our +z forward is flipped).
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  Vec3 WorldPosition() const;
};

}  // namespace gv
