#include "run/skater/SkaterActions.h"

#include <cmath>
#include <string>

#include "audio/SoundPlayer.h"
#include "core/log/DevLog.h"
#include "core/physics/PhysicsWorld.h"
#include "core/random/Random.h"
#include "course/pieces/RampJumpMultiplier.h"
#include "run/control/RunReport.h"
#include "run/skater/PlayerTuning.h"
#include "run/skater/SkaterDriver.h"
#include "run/skater/SkaterAnimationParameters.h"

namespace gv {

using namespace skater_parameters;

namespace {
constexpr int kTrickKinds = 8;
// A grab is refused when the floor is closer than the fall of this many seconds.
constexpr float kGrabFloorLookAhead = 0.2f;
// Kick tricks follow each other no faster than this, seconds.
constexpr float kKickTrickCooldown = 1.0f;
// A second stumble is a crash like one into an obstacle.

}  // namespace

SkaterActions::SkaterActions(SkaterMover& mover, PlayerPoints& points, PlayerAnimations& animations,
                             int& lastKickTrick, int& lastGrabTrick, Rules rules)
    : mover_(mover),
      points_(points),
      animations_(animations),
      lastKickTrick_(lastKickTrick),
      lastGrabTrick_(lastGrabTrick),
      rules_(rules) {}

void SkaterActions::EndLastingStates() {
  points_.isGrinding = false;
  points_.isInManual = false;
  points_.isWallRide = false;
}

void SkaterActions::StandUp(const Vec3& position) {
  mover_.StandUp(position);
  animations_.DisableRagdoll();
  animations_.SetAnimatorTrigger(kReset);
}

void SkaterActions::ResetRunState() {
  mover_.ResetRunState();
  animations_.SetAnimatorBool(kStarted, false);
  points_.ResetSetup();
}

void SkaterActions::Stumble(SkaterDriver& driver) {
  if (points_.isGrinding) return;
  points_.currentTrick.reset();
  points_.isGrab = false;
  EndLastingStates();
  points_.CompleteCombo(true, false);
  if (mover_.StumbleWindowOpen()) {
    driver.Lose(SkaterDriver::kLoseCrash);
  } else {
    mover_.OpenStumbleWindow(PlayerTuning().stumbleRecoveryTime);
  }
}

void SkaterActions::Bail() {
  points_.currentTrick.reset();
  EndLastingStates();
  // A grab left on would start a new trick in the fresh combo while the skater lies there.
  points_.isGrab = false;
  points_.CompleteCombo(false, true);
  points_.ReportBail();
  if (mover_.settings.reportsMissions) RunReport::Shared().ReportBail();
  mover_.MarkLost();
}

void SkaterActions::Jump() {
  if (mover_.HasLost() || (rules_.waitsForControls && !mover_.ControlsActivated())) return;
  // A loop or a pipe carries the skater along its own curve until it lets go.
  if (mover_.RidesLoop() || mover_.RidesQuarterPipe()) return;
  const bool fromRamp = mover_.IsGroundedOnRamp();
  if (!mover_.Grounded() && !points_.isWallRide) {
    // No double jump: a tap in the air is a trick.
    mover_.RequestNewGrindStyle();
    EndLastingStates();
    if (fromRamp) {
      PerformRandomGrabTrick();
    } else {
      PerformRandomKickTrick();
    }
    return;
  }
  const PlayerDataModule& tuning = PlayerTuning();
  if (points_.HasSuperJump()) {
    TakeOff(tuning.SuperJumpForce());
  } else {
    TakeOff(fromRamp ? tuning.VerticalForce() * RampLaunchFactor() : tuning.JumpForce());
  }
  if (fromRamp) {
    PerformRandomGrabTrick();
  } else {
    PerformRandomKickTrick();
  }
}

float SkaterActions::RampLaunchFactor() const {
  const BoxVolume* ramp = mover_.FloorPiece();
  if (ramp == nullptr || ramp->tag != "Obj_Ramp") return 1.0f;
  const auto* launch = ramp->GetNode().GetComponent<RampJumpMultiplier>();
  if (launch == nullptr) return 1.0f;
  if (!(launch->multiplier > 0.0f)) {
    DevLog::Error(ramp->GetNode().Name(), "RampJumpMultiplier must be above 0; the ramp throws as a plain one");
    return 1.0f;
  }
  // The multiplier scales the height of the jump; the take-off speed grows with its root.
  return std::sqrt(launch->multiplier);
}

void SkaterActions::TakeOff(float speed) {
  mover_.LeaveFloor(speed);
  if (points_.isWallRide) {
    // Push away from the wall.
    const float push = PlayerTuning().wallRidePushOffForce;
    mover_.SetSteeringAmount(mover_.IsWallRideOnLeft() ? push : -push);
  } else {
    animations_.SetAnimatorTrigger(kJump);
  }
  if (mover_.WasOnRail()) {
    mover_.SetSteeringAmount(mover_.RailJumpXFactor());
    SoundPlayer::Shared().PlaySound(SoundType::Ollie_Rail, mover_.BodyPosition());
  } else {
    SoundPlayer::Shared().PlaySound(SoundType::Ollie_Floor, mover_.BodyPosition());
  }
  EndLastingStates();
}

void SkaterActions::PerformRandomKickTrick() {
  const int trick = Random::Shared().RangeDiffering(kTrickKinds, lastKickTrick_);
  PerformKickTrick(trick);
  lastKickTrick_ = trick;
}

void SkaterActions::PerformKickTrick(int trick) {
  if (mover_.KickFlipCooldown() > 0.0f) {
    if (rules_.logsRefusedKick) {
      DevLog::Trace("Kick flip refused, cooldown left " + std::to_string(mover_.KickFlipCooldown()));
    }
    return;
  }
  if (mover_.HasLost()) return;
  animations_.SetAnimatorTrigger(kTrick);
  animations_.SetAnimatorFloat(kTrickType, static_cast<float>(trick));
  points_.RecordFlipTrick();
  SoundPlayer::Shared().PlaySound(SoundType::Kick_Flip, mover_.BodyPosition());
  mover_.StartKickFlipCooldown(kKickTrickCooldown);
}

void SkaterActions::PerformRandomGrabTrick() {
  const int trick = Random::Shared().RangeDiffering(kTrickKinds, lastGrabTrick_);
  PerformGrabTrick(trick);
  lastGrabTrick_ = trick;
}

void SkaterActions::PerformGrabTrick(int trick) {
  if (mover_.HasLost() || points_.isWallRide) return;
  const float verticalSpeed = mover_.Velocity().y;
  if (verticalSpeed < 0.0f) {
    // Too close to the ground for a grab to show.
    PhysicsHit hit;
    const float lookAhead = std::fabs(verticalSpeed) * kGrabFloorLookAhead;
    if (PhysicsWorld::Shared().Raycast(mover_.BodyPosition(), Vec3::Down(), lookAhead, hit, PlayerTuning().floor,
                                       TriggerQuery::Ignore)) {
      return;
    }
  }
  animations_.SetAnimatorFloat(kGrabType, static_cast<float>(trick));
  points_.isGrab = true;
}

void SkaterActions::JumpFromQuarterpipe() {
  const int grab = Random::Shared().RangeDiffering(kTrickKinds, lastKickTrick_);
  lastKickTrick_ = grab;
  animations_.SetAnimatorFloat(kGrabType, static_cast<float>(grab));
  points_.isGrab = true;
}

void SkaterActions::PerformManual() {
  if (mover_.HasLost() || points_.isWallRide || points_.manualTimeLeft <= 0.0f) return;
  points_.isInManual = true;
  animations_.ResetAnimatorTrigger(kJump);
}

}  // namespace gv
