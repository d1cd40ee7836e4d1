#pragma once

#include "core/input/Input.h"
#include "core/input/NamedControls.h"

namespace gv {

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
