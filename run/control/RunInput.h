#pragma once

#include <cstdint>
#include <span>

namespace gv {

/// One call the run takes from outside it: from the HUD, the run-flow screens, the autoplay bot or
/// a script. The values are stored in recordings: append new kinds at the end, never renumber.
enum class RunInputKind : uint8_t {
  StartGame = 0,
  PauseGame = 1,
  ResumeGame = 2,
  ReviveGame = 3,
  EnableHeadstart = 4,      ///< flag: take one from the saved stock
  EnableScoreBooster = 5,   ///< flag: take one from the saved stock
  HoldReviveCountdown = 6,  ///< flag: held
  SetGameReviveTimer = 7,   ///< number: seconds
  SteerNormalized = 8,      ///< number: UpdateHorizontalInputNormalized
  Steer = 9,                ///< number: UpdateHorizontalInput
  SteerRailNormalized = 10, ///< number: UpdateRailHorizontalInputNormalized
  SteerRail = 11,           ///< number: UpdateRailHorizontalInput
  Jump = 12,                ///< MovePlayerUp
  Drop = 13,                ///< MovePlayerDown
  Manual = 14,
  Grab = 15,                ///< direction: the trick direction
  CancelGrab = 16,
  ReducedMotion = 17,       ///< flag: the player's reduced motion, which shortens slow motion
};
inline constexpr int kRunInputKindCount = 18;

/// The calls that change how the run flows (start, pause, revive, the pre-run offers and the
/// revive countdown) act at once, since the screens read their effect straight away. The others
/// steer the skater and wait for the run's next fixed step.
constexpr bool IsRunFlowInput(RunInputKind kind) { return kind <= RunInputKind::SetGameReviveTimer; }

/// What the kind takes besides itself.
enum class RunInputArgument : uint8_t { None, Flag, Number, Direction };
constexpr RunInputArgument ArgumentOf(RunInputKind kind) {
  switch (kind) {
    case RunInputKind::EnableHeadstart:
    case RunInputKind::EnableScoreBooster:
    case RunInputKind::HoldReviveCountdown:
    case RunInputKind::ReducedMotion: return RunInputArgument::Flag;
    case RunInputKind::SetGameReviveTimer:
    case RunInputKind::SteerNormalized:
    case RunInputKind::Steer:
    case RunInputKind::SteerRailNormalized:
    case RunInputKind::SteerRail: return RunInputArgument::Number;
    case RunInputKind::Grab: return RunInputArgument::Direction;
    default: return RunInputArgument::None;
  }
}

struct RunInput {
  RunInputKind kind = RunInputKind::StartGame;
  float number = 0.0f;
  bool flag = false;
  uint8_t direction = 0;  ///< 0 Left, 1 Right, 2 Up, 3 Down

  friend bool operator==(const RunInput&, const RunInput&) = default;
};

/// Feeds the run its inputs from a recording. While one is installed the run takes no other
/// input: a touch on the HUD, the bot or a screen's call does nothing.
class RunInputSource {
 public:
  virtual ~RunInputSource() = default;
  /// The inputs to take before `tick`, in order.
  virtual std::span<const RunInput> InputsBefore(uint32_t tick) = 0;
};

}  // namespace gv
