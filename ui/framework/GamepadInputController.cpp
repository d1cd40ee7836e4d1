#include "ui/framework/GamepadInputController.h"

#include "core/engine/LazyShared.h"
#include "core/input/Input.h"

namespace gv {

GamepadInputController& GamepadInputController::Shared() { return *LazyShared<GamepadInputController>::Get(); }

GamepadInputController* GamepadInputController::Existing() { return LazyShared<GamepadInputController>::Existing(); }

void GamepadInputController::Initialize() {
  if (!inputSources.empty()) return;
  auto& source = *inputSources.emplace_back(std::make_unique<GamepadInputSource>());
  source.OnSelectTapped.Subscribe([this] { GamepadSelectTapped.Raise(); });
  source.OnButtonTapped.Subscribe([this](GamepadButtonCode code) { GamepadButtonTapped.Raise(code); });
  source.OnButtonReleased.Subscribe([this](GamepadButtonCode code) { GamepadButtonReleased.Raise(code); });
}

void GamepadInputController::UpdateFrame() {
  const Input& input = Input::Shared();
  for (const auto& source : inputSources) {
    source->UpdateFrame(input);
    GamepadDidRecieveDirectionData.Raise(source->value);
  }
}

bool GamepadInputController::IsButtonDown(GamepadButtonCode code) const {
  return !inputSources.empty() && inputSources.front()->IsButtonDown(code);
}

GamepadInputSource& GamepadInputController::Source() {
  Initialize();
  return *inputSources.front();
}

}  // namespace gv
