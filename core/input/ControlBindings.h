#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/input/NamedControls.h"

namespace gv {

/// What the player can rebind: the run's moves and the two menu buttons, each driving one named
/// input of the game (a button, or one direction of an axis).
enum class ControlAction : uint8_t {
  Jump = 0,    ///< ollie, kick flip in the air (Gamepad-Button-A, on release)
  Grab,        ///< held with a direction (Gamepad-Button-B)
  SwipeLock,   ///< held, a push of the stick does nothing (Gamepad-Button-X)
  Drop,        ///< held: drop; held with down: manual (Gamepad-Button-Y)
  Pause,       ///< pause, back (Cancel)
  Confirm,     ///< presses the focused button (Gamepad-Select)
  SteerLeft,   ///< stick left; the second key pushes the d-pad
  SteerRight,
  Up,          ///< grab direction, menu focus
  Down,        ///< grab direction, manual with Drop, menu focus
};
inline constexpr size_t kControlActionCount = 10;

/// The gamepad buttons a run action may be put on, as both the desktop and the browser's standard
/// mapping know them. The sticks and the d-pad always steer and move the focus.
enum class PadButton : uint8_t { A = 0, B, X, Y, LeftShoulder, RightShoulder, Back, Start, LeftStick, RightStick };
inline constexpr size_t kPadButtonCount = 10;
using PadButtonStates = std::array<bool, kPadButtonCount>;  ///< held, in the order of PadButton

/// Which keyboard keys and gamepad buttons drive which action. Keys are named by their place on
/// the keyboard as the browser's KeyboardEvent.code names it ("KeyJ", "Space", "ArrowLeft"), so a
/// binding holds for every keyboard layout; the native window maps its keys onto the same names.
/// Every action has two key slots; actions on a button have one gamepad button too. No key or
/// button drives two actions: binding one that is already in use swaps the two places.
class ControlBindings {
 public:
  static constexpr size_t kKeySlots = 2;

  /// The bindings the game ships with.
  static ControlBindings Defaults();

  /// The key in one slot of an action; empty when the slot is free.
  const std::string& Key(ControlAction action, size_t slot) const;
  /// Puts `code` into the slot; if another place held it, that place takes the slot's old key.
  /// A code that is not a known key is refused (false).
  bool BindKey(ControlAction action, size_t slot, std::string_view code);

  /// The action's gamepad button; none for the directions (the stick and d-pad).
  std::optional<PadButton> Pad(ControlAction action) const;
  /// Puts the button on the action, swapping with the action that had it. False for a direction.
  bool BindPad(ControlAction action, PadButton button);
  static bool HasPadButton(ControlAction action);

  /// Whether some action has the key.
  bool IsBound(std::string_view code) const;
  /// The named inputs that the held keys drive (axes clamped to -1 ... 1).
  NamedControls FromKeys(const std::function<bool(std::string_view code)>& isHeld) const;
  /// The named buttons that the held gamepad buttons drive.
  NamedControls FromPad(const PadButtonStates& held) const;

  /// One line, "Jump=Space,KeyJ,A;Grab=KeyK,,B;...", every action in order.
  std::string ToText() const;
  /// Reads ToText's form. Actions left out keep their default. None, with the reason in `error`,
  /// when a part is unknown or malformed or a key or button would drive two actions.
  static std::optional<ControlBindings> FromText(std::string_view text, std::string& error);

  bool operator==(const ControlBindings&) const = default;

  // ---- names ----
  static std::string_view ActionId(ControlAction action);  ///< "Jump", as the text form writes it
  static bool IsKnownKey(std::string_view code);
  /// What the key's cap shows: "J", "Space", "Left".
  static std::string KeyLabel(std::string_view code);
  static std::string_view PadButtonId(PadButton button);  ///< "A", "LB", "Start"
  static std::optional<PadButton> PadButtonFromId(std::string_view id);
  /// Every key a binding may hold, by code, in a fixed order.
  static const std::vector<std::string>& KnownKeys();

 private:
  /// The first key or button found in two places ("the key KeyJ"), if any.
  std::optional<std::string> FirstSharedBinding() const;

  std::array<std::array<std::string, kKeySlots>, kControlActionCount> keys_;
  std::array<std::optional<PadButton>, kControlActionCount> pads_;
};

}  // namespace gv
