#include "ui/framework/GamepadInputSource.h"

#include "core/input/Input.h"
#include "core/input/InputNames.h"
#include "core/math/MathUtil.h"

namespace gv {

namespace {

constexpr std::array kObservedButtons{GamepadButtonCode::A, GamepadButtonCode::X, GamepadButtonCode::Y,
                                      GamepadButtonCode::B};

std::string_view ButtonName(GamepadButtonCode code) {
  switch (code) {
    case GamepadButtonCode::A: return input::kGamepadButtonA;
    case GamepadButtonCode::X: return input::kGamepadButtonX;
    case GamepadButtonCode::Y: return input::kGamepadButtonY;
    case GamepadButtonCode::B: return input::kGamepadButtonB;
  }
  return {};
}

}  // namespace

void GamepadInputSource::UpdateFrame(const Input& input) {
  value = {Clamp(input.GetAxis(input::kGamepadX) + input.GetAxis(input::kGamepadDX), -1.0f, 1.0f),
           Clamp(input.GetAxis(input::kGamepadY) + input.GetAxis(input::kGamepadDY), -1.0f, 1.0f)};

  if (input.GetButton(input::kGamepadSelect)) {
    if (!selectButtonDown) {
      selectButtonDown = true;
      OnSelectTapped.Raise();
    }
  } else {
    selectButtonDown = false;
  }

  for (const GamepadButtonCode code : kObservedButtons) {
    bool& recorded = buttonPressedStates[static_cast<size_t>(code)];
    const bool held = input.GetButton(ButtonName(code));
    if (held && !recorded) {
      recorded = true;
      OnButtonTapped.Raise(code);
    } else if (!held && recorded) {
      recorded = false;
      OnButtonReleased.Raise(code);
    }
  }
}

void GamepadInputSource::Reset() {
  selectButtonDown = false;
  buttonPressedStates.fill(false);
  value = {};
}

}  // namespace gv
