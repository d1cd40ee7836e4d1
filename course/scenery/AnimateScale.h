#pragma once

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// A one-shot pulse of the node's uniform scale (score text, meters): up and back down along half
/// a sine.
class AnimateScale final : public ComponentOf<AnimateScale> {
 public:
  static constexpr std::string_view kTypeName = "AnimateScale";
  static constexpr uint32_t kHooks = kHookFrame;
  static const FieldTable<AnimateScale>& Fields() {
    static const FieldTable<AnimateScale> table{
        Field("startScale", &AnimateScale::startScale, kFactorRange),
        Field("scaleAddMagnitude", &AnimateScale::scaleAddMagnitude, kSignedFactorRange),
        Field("speed", &AnimateScale::speed, kSignedSpeedRange),
        Field("t", &AnimateScale::t),
    };
    return table;
  }
  static constexpr float kRest = 3.1415927f;      ///< phase of a finished pulse
  static constexpr float kNearlyDone = 3.1414928f;  ///< TryAnimate restarts from here on

  float startScale = 1.0f;
  float scaleAddMagnitude = 0.0f;  ///< extra scale at the pulse's peak
  float speed = 1.0f;              ///< radians per second
  float t = kRest;

  void Animate() { t = 0.0f; }
  void TryAnimate() {
    if (t >= kNearlyDone) t = 0.0f;
  }
  void OnFrame() override;
};

}  // namespace gv
