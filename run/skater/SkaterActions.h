#pragma once

#include "run/scoring/PlayerPoints.h"
#include "run/skater/PlayerAnimations.h"
#include "run/skater/SkaterMover.h"

namespace gv {

class SkaterDriver;

/// What a skater does on request — jumps, kick and grab tricks, manuals — applied to its motion,
/// its scoring record and its presentation. The human skater and the rivals act through the same
/// rules; Rules holds the two points where they part. Made on the spot around the skater's parts:
/// it keeps no state of its own.
class SkaterActions {
 public:
  struct Rules {
    /// Jumps are refused until the start animation has played (controlsActivated). Rivals jump
    /// whenever their look-ahead asks.
    bool waitsForControls = true;
    /// A kick trick refused by the cooldown goes to the development log.
    bool logsRefusedKick = true;
  };

  /// The skater's parts; lastKickTrick and lastGrabTrick are the skater's own memory of the
  /// random kick and grab chosen last, so the next random one differs.
  SkaterActions(SkaterMover& mover, PlayerPoints& points, PlayerAnimations& animations, int& lastKickTrick,
                int& lastGrabTrick, Rules rules);

  /// Back on its feet at a position and no longer lost: speeds and steering 0, the floor piece,
  /// loop, pipe and rail aim forgotten, the rag dolls off, and the next step skipped.
  void StandUp(const Vec3& position);
  /// The run state of a skater that has not started: not running, not lost, facing backward,
  /// scoring and timers cleared.
  void ResetRunState();
  /// Ollie from the ground, ramp jump, push off a wall, jump off a rail; in the air a trick;
  /// nothing while a loop or a quarter pipe carries the skater.
  void Jump();
  void PerformRandomKickTrick();
  void PerformKickTrick(int trick);
  void PerformRandomGrabTrick();
  void PerformGrabTrick(int trick);
  /// The launch off a quarter pipe's top: a random grab.
  void JumpFromQuarterpipe();
  /// Starts a manual while manual time is left in this combo.
  void PerformManual();
  /// Grinding, manual and wall ride end (a jump or a crash).
  void EndLastingStates();
  /// A bad landing: the combo is banked halved, and a second one within the stumble window is a
  /// crash (driver.Lose). Nothing happens on a rail.
  void Stumble(SkaterDriver& driver);
  /// What every crash does to the run: the trick in progress is dropped, the lasting states end,
  /// the combo is lost, the bail is counted (and reported when the skater reports missions), and
  /// the skater has lost.
  void Bail();

 private:
  void TakeOff(float speed);
  /// Take-off speed factor of the ramp stood on: the root of its RampJumpMultiplier, 1 without one.
  float RampLaunchFactor() const;

  SkaterMover& mover_;
  PlayerPoints& points_;
  PlayerAnimations& animations_;
  int& lastKickTrick_;
  int& lastGrabTrick_;
  Rules rules_;
};

}  // namespace gv
