#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace gv {
class GameApp;
class InputScript;
}

namespace gv::sim {

class RunTrace;

/// The game played through its screens without a window, as the window plays it: frames of one
/// fixed step each, a script's pointer, tap, button and axis lines pushed into the engine's input
/// before the frame they are due in (so they reach the screens and the HUD as a player's do), and
/// the run's trace written step by step while a run is on.
class SimPlaythrough {
 public:
  SimPlaythrough(GameApp& app, InputScript* script, RunTrace* trace);

  /// Plays `seconds` of game time; returns
  ///   {"quit": the game quit before the time was up,
  ///    "menus": the open screens (MenuStateJson) or null without a menu root,
  ///    "run": the runs started and ended and the current run (RunStateJson),
  ///    "saved": the saved progress (SavedStateJson),
  ///    "screens": [{"t": seconds, "open": the open screens, "coins": the saved coins}, ...] at
  ///    every change of the open branch}
  /// A script line that cannot be played (a tap on a node that is not on screen) stops there.
  nlohmann::ordered_json Play(double seconds);
  /// Why the script stopped the playthrough; empty when it did not.
  const std::string& ScriptError() const { return scriptError_; }

 private:
  GameApp& app_;
  InputScript* script_;
  RunTrace* trace_;
  std::string scriptError_;
};

}  // namespace gv::sim
