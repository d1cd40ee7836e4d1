#pragma once

#include <memory>
#include <vector>

#include "core/events/Event.h"
#include "core/math/Vec2.h"
#include "ui/framework/GamepadInputSource.h"

namespace gv {

/// The one gamepad of the game, shared by the menus' focus and the run's HUD: polled once a
/// frame, it raises the stick's direction (every frame, also at rest) and the buttons' presses
/// and releases.
class GamepadInputController {
 public:
  static GamepadInputController& Shared();
  /// The shared controller when the game has made one, else nullptr.
  static GamepadInputController* Existing();

  std::vector<std::unique_ptr<GamepadInputSource>> inputSources;

  Event<Vec2> GamepadDidRecieveDirectionData;
  Event<> GamepadSelectTapped;
  Event<GamepadButtonCode> GamepadButtonTapped;
  Event<GamepadButtonCode> GamepadButtonReleased;

  /// Adds the input source and routes its events to the controller's; later calls keep it.
  void Initialize();
  /// Polls every source, then raises its direction.
  void UpdateFrame();
  bool IsButtonDown(GamepadButtonCode code) const;
  /// The first source (made by Initialize when missing).
  GamepadInputSource& Source();
};

}  // namespace gv
