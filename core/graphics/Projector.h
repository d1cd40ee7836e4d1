#pragma once

#include <string>

#include "core/graphics/LayerMask.h"
#include "core/math/Color.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// A decal cast straight down (world -y) from its node onto the opaque geometry below: a square
/// of 2 x `size` centred under the node, from `nearClip` to `farClip` below it. The skater's
/// shadow and the rail-catch aim circle of radius r (size = r) are projectors.
class Projector final : public ComponentOf<Projector> {
 public:
  static constexpr std::string_view kTypeName = "Projector";
  static const FieldTable<Projector>& Fields();  ///< see RegisterGraphicsComponents

  float size = 1.0f;      ///< half the side of the projected square, world units (a circle texture gets this radius)
  float nearClip = 0.0f;  ///< distance below the node where the projection starts
  float farClip = 20.0f;  ///< distance below the node where it ends; surfaces fade out toward it
  Color color{0.0f, 0.0f, 0.0f, 0.5f};  ///< multiplies the texture; alpha is the decal's strength
  std::string texture;  ///< image or pattern made in code (see LookNames); empty: plain white
  uint32_t receiverMask = layers::kAll;  ///< layers whose opaque surfaces take the decal
  bool visible = true;
  int layer = layers::kDefault;  ///< a camera draws the decal only when it draws this layer

  bool IsDrawn() const { return visible && size > 0.0f && farClip > nearClip && IsActiveAndEnabled(); }
};

}  // namespace gv
