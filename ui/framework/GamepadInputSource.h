#pragma once

#include <array>

#include "core/events/Event.h"
#include "core/math/Vec2.h"

namespace gv {

class Input;

enum class GamepadButtonCode { A = 0, X = 1, Y = 2, B = 3 };

/// The gamepad as the menus and the HUD hear it: polled once a frame from the named inputs, it holds the
/// stick vector (stick plus d-pad, each axis clamped to -1 ... 1) and turns held buttons into one
/// tapped event on the press and one released event on the release (no repeats while held).
/// Buttons are reported in the order A, X, Y, B.
class GamepadInputSource {
 public:
  Vec2 value;  ///< the last polled stick vector, y up

  Event<> OnSelectTapped;
  Event<GamepadButtonCode> OnButtonTapped;
  Event<GamepadButtonCode> OnButtonReleased;

  /// Polls `input`, raising the button events of this frame.
  void UpdateFrame(const Input& input);
  /// Whether the last poll saw the button held.
  bool IsButtonDown(GamepadButtonCode code) const { return buttonPressedStates[static_cast<size_t>(code)]; }
  /// Forgets every held button without raising events (a new run, a lost focus).
  void Reset();

 private:
  bool selectButtonDown = false;
  std::array<bool, 4> buttonPressedStates{};  ///< indexed by GamepadButtonCode
};

}  // namespace gv
