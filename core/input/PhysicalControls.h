#pragma once

#include <string>
#include <vector>

#include "core/input/ControlBindings.h"
#include "core/input/Input.h"
#include "core/input/InputMapper.h"

namespace gv {

/// The keyboard and the gamepads' buttons as a front end polls them, turned into the game's
/// named inputs through the player's bindings (Input::Bindings). Every key or pad button that went
/// down since the last poll is also reported as itself, for rebinding. While the game listens for
/// a new binding no named input is driven, and what is held then stays quiet until released, so
/// the key just bound does not also act at once.
class PhysicalControls {
 public:
  /// One poll: the keys held now by code, the pad buttons held on any pad, and the sticks and
  /// d-pads already as named axes. Pushes the changes into `input`.
  void Poll(const std::vector<std::string>& heldKeys, const PadButtonStates& heldPad, const NamedControls& padAxes,
            Input& input);

 private:
  std::vector<std::string> lastKeys_;
  PadButtonStates lastPad_{};
  std::vector<std::string> quietKeys_;  ///< held since the game listened; ignored until released
  PadButtonStates quietPad_{};
  InputMapper mapper_;
};

}  // namespace gv
