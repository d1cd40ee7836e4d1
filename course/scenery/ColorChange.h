#pragma once

#include <vector>

#include "core/graphics/MeshRenderer.h"
#include "core/math/Color.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// Blends a material colour through a list of colours as the run's distance grows, one step of
/// the list every distanceBetweenColors. Past the end of the list the last colour holds.
class ColorChange final : public ComponentOf<ColorChange> {
 public:
  static constexpr std::string_view kTypeName = "ColorChange";
  static constexpr uint32_t kHooks = kHookFrame;
  static const FieldTable<ColorChange>& Fields() {
    static const FieldTable<ColorChange> table{
        Field("colors", &ColorChange::colors),
        Field("distanceBetweenColors", &ColorChange::distanceBetweenColors, kLengthRange),
        Field("renderer", &ColorChange::renderer),
    };
    return table;
  }

  std::vector<Color> colors;
  int baseColor = 0;                   ///< index blended from
  int destinationColor = 1;            ///< index blended to
  float lerpPercentage = 0.0f;         ///< 0 ... 1
  float distanceBetweenColors = 1.0f;  ///< run distance per colour, units
  CompRef<MeshRenderer> renderer;      ///< the drawer whose material colour is driven; unset: this node's own

  /// The blended colour at a run distance, alpha 1.
  Color ColorAt(float distance);

  void OnFrame() override;

 private:
  MeshRenderer* Target() const;
};

}  // namespace gv
