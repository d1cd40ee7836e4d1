#pragma once

#include "core/math/Color.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// The sun: light along its node's +z (rotate the node to aim it). The first enabled one in the
/// scene lights the picture; without one, only ambient light and emission show.
class DirectionalLight final : public ComponentOf<DirectionalLight> {
 public:
  static constexpr std::string_view kTypeName = "DirectionalLight";
  static const FieldTable<DirectionalLight>& Fields();  ///< see RegisterGraphicsComponents

  Color color = Color::White();
  float intensity = 1.0f;  ///< multiplies the colour; 0 switches the light off

  /// Unit world direction the light travels in.
  Vec3 Direction() const;
};

}  // namespace gv
