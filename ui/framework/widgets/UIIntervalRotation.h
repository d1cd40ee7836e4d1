#pragma once

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// Turns its node about z in `intervals` equal steps per turn (a ticking loading wheel).
class UIIntervalRotation final : public ComponentOf<UIIntervalRotation> {
 public:
  static constexpr std::string_view kTypeName = "UIIntervalRotation";
  static const FieldTable<UIIntervalRotation>& Fields();  ///< see RegisterFrameworkComponents
  static constexpr uint32_t kHooks = kHookFrame;

  int intervals = 8;
  float speed = 360.0f;  ///< degrees per second of the underlying smooth turn
  float t = 0.0f;        ///< the smooth angle, degrees 0 ... 360

  void Advance(float frameTime);
  /// The z angle shown for the smooth angle `t`: the nearest step, halves to the even step.
  float SteppedAngle() const;
  void OnFrame() override;
};

}  // namespace gv
