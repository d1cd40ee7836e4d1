#pragma once

#include <array>

#include "core/input/Input.h"
#include "core/input/InputNames.h"

namespace gv {

/// The named buttons and axes as the keyboard and gamepads hold them right now.
struct NamedControls {
  std::array<bool, input::kButtons.size()> buttons{};  ///< in the order of input::kButtons
  std::array<float, input::kAxes.size()> axes{};       ///< in the order of input::kAxes, each -1 ... 1
};

/// Turns controls that front ends poll (keyboard, gamepads) into input events. Sends the game only changes: a button that went down or up, an axis that moved. Polled
/// controls from several devices are combined first (a button is held when any device holds it;
/// axes add up and are clamped).
class InputMapper {
 public:
  void Apply(const NamedControls& now, Input& input);

  static NamedControls Combine(const NamedControls& a, const NamedControls& b);

 private:
  NamedControls last_;
};

}  // namespace gv
