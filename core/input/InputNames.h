#pragma once

#include <array>
#include <string_view>

namespace gv::input {

// The named buttons and axes of the input system. Front ends map keys, gamepads and touches
// onto these names; the game only ever asks for them by name.
inline constexpr std::string_view kCancel = "Cancel";
inline constexpr std::string_view kGamepadSelect = "Gamepad-Select";
inline constexpr std::string_view kGamepadButtonA = "Gamepad-Button-A";
inline constexpr std::string_view kGamepadButtonX = "Gamepad-Button-X";
inline constexpr std::string_view kGamepadButtonY = "Gamepad-Button-Y";
inline constexpr std::string_view kGamepadButtonB = "Gamepad-Button-B";

inline constexpr std::string_view kGamepadX = "Gamepad-X";
inline constexpr std::string_view kGamepadY = "Gamepad-Y";
inline constexpr std::string_view kGamepadDX = "Gamepad-D-X";
inline constexpr std::string_view kGamepadDY = "Gamepad-D-Y";

inline constexpr std::array<std::string_view, 6> kButtons = {kCancel, kGamepadSelect, kGamepadButtonA,
                                                             kGamepadButtonX, kGamepadButtonY, kGamepadButtonB};
inline constexpr std::array<std::string_view, 4> kAxes = {kGamepadX, kGamepadY, kGamepadDX, kGamepadDY};

/// Position of a button or axis name in kButtons / kAxes, or -1 for a name the game does not use.
constexpr int ButtonIndex(std::string_view name) {
  for (size_t i = 0; i < kButtons.size(); ++i) {
    if (kButtons[i] == name) return static_cast<int>(i);
  }
  return -1;
}
constexpr int AxisIndex(std::string_view name) {
  for (size_t i = 0; i < kAxes.size(); ++i) {
    if (kAxes[i] == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace gv::input
