/*
 * Joins the player's movement, scoring, rig and animations into one component and decides when a
 * run is lost. Setup binds the parts together and passes the player to the mover as its driver.
 * Trick requests go to a SkaterActions built for the call, while speed, losing and reviving are
 * settled here from the energy, the shield and the headstart kept in the points. Lose ends a run;
 * Revive and Recover stand the skater up again.
 */
#include "run/skater/Player.h"

#include <cmath>

#include "audio/SoundPlayer.h"
#include "core/math/MathUtil.h"
#include "core/templates/ComponentRegistry.h"
#include "run/control/RunReport.h"
#include "run/skater/PlayerContacts.h"
#include "run/skater/PlayerTuning.h"
#include "run/skater/SkaterActions.h"
#include "run/skater/SkaterAnimationParameters.h"

namespace gv {

using namespace skater_parameters;

namespace {
}  // namespace

// Copies only these four members. The combo token is left out because the handler behind it
// captures the original's this; a copy has to subscribe for itself in Setup.
Player::Player(const Player& other)
    : ComponentOf<Player>(other), mover(other.mover), points(other.points), rig(other.rig), animations(other.animations) {}

void Player::Setup() {
  // When binding fails, nothing is subscribed, loaded or reset.
  if (!mover.BindTo(GetNode(), points, animations, *this, rig)) return;
  // Keeps a second Setup from subscribing again, which would report every combo twice. The mission
  // setting is read when a combo completes, so it may change after Setup.
  if (comboToken_ == 0) {
    comboToken_ = points.ComboWasCompleted.Subscribe([this](const PointCombo& combo) {
      if (mover.settings.reportsMissions) RunReport::Shared().ReportCombo(combo);
    });
  }
  animations.LoadCharacter();
  animations.LoadBoard();
  // Has to follow LoadBoard, because the powers are those of the board just loaded.
  points.LoadBoardPowers();
  ResetSetup();
}

void Player::ResetSetup() {
  Actions().StandUp(PlayerTuning().startPosition);
  Actions().ResetRunState();
  // Takes back the flag that Lose sets when time runs out; without this the pose would carry over
  // into the new run.
  animations.SetAnimatorBool(kNoTime, false);
  coins = food = coinsFromFood = powerupsCollected = 0;
}

// Unlike Revive, this leaves the energy as it stands and announces itself through PlayerRecovered.
void Player::Recover() {
  Actions().StandUp(PlayerTuning().revivePosition);
  animations.SetAnimatorBool(kNoTime, false);
  PlayerRecovered.Raise();
}

void Player::Revive() {
  Actions().StandUp(PlayerTuning().revivePosition);
  animations.SetAnimatorBool(kNoTime, false);
  // Lose leaves the energy at -1, and UpdateForwardSpeed slows a running skater for as long as it
  // is not above 0, so a revived skater needs the refill to run on.
  points.ReviveEnergy();
}

void Player::StartRunning() {
  points.manualTimeLeft = PlayerTuning().ManualTime();
  mover.StartRunning();
  SoundPlayer::Shared().PlaySound(SoundType::Start_Kick, Position());
}

// The first case that fits sets the speed: not running, out of energy, lost, then the normal ramp.
// As energy is tested before HasLost, a running skater whose energy Lose has set to -1 takes the
// slowing branch. In the air that branch changes nothing.
void Player::UpdateForwardSpeed(float dt, float stepTime) {
  if (!mover.IsRunning()) {
    mover.SetForwardSpeed(0.0f);
  } else if (points.energyFill <= 0.0f) {
    // Out of energy the skater rolls to a stop, and the run ends when it is nearly still.
    if (!mover.TouchedFloor()) return;
    const Vec3& target = mover.TargetVelocity();
    // A step of 0.02 s gives a factor of 0.1 for the speed and 0.2 for the steering; the clamp
    // keeps a long step from overshooting zero.
    mover.SetForwardSpeed(MoveTowardByFactor(target.z, 0.0f, Clamp01(5.0f * stepTime)));
    mover.SetSteeringAmount(MoveTowardByFactor(target.x, 0.0f, Clamp01(10.0f * stepTime)));
    if (target.z <= 2.0f) {
      mover.SetForwardSpeed(0.0f);
      // With the speed at 0 this can be reached on every later step, so Lose has to put up with
      // repeated calls, which its HasLost test does.
      Lose(kLoseOutOfTime);
    }
  } else if (mover.HasLost()) {
    mover.SetSteeringAmount(0.0f);
    mover.SetForwardSpeed(0.0f);
  } else {
    mover.TurnTowardRun(1.5f * stepTime);
    mover.RampForwardSpeed(PlayerTuning().startSpeed, PlayerTuning().maxSpeed, PlayerTuning().acceleration, dt);
  }
}

SkaterActions Player::Actions() {
  // Built anew for each call, so the last kick and grab tricks are members of the player and are
  // passed in to be remembered between calls.
  return SkaterActions(mover, points, animations, lastKickTrick, lastGrabTrick, {});
}

void Player::Jump() { Actions().Jump(); }
void Player::PerformRandomKickTrick() { Actions().PerformRandomKickTrick(); }
void Player::PerformKickTrick(int trick) { Actions().PerformKickTrick(trick); }
void Player::PerformRandomGrabTrick() { Actions().PerformRandomGrabTrick(); }
void Player::PerformGrabTrick(int trick) { Actions().PerformGrabTrick(trick); }
void Player::PerformManual() { Actions().PerformManual(); }
void Player::JumpFromQuarterpipe() { Actions().JumpFromQuarterpipe(); }

void Player::CancelGrab() {
  // Only the state is dropped here; the grab trick itself is closed by the next scoring step,
  // which finds that its state no longer holds.
  points.isGrab = false;
  mover.ForgetQuarterpipeJump();
}

void Player::Land() { points.CompleteCombo(false, false); }

void Player::Stumble() { Actions().Stumble(*this); }

void Player::FixedUpdateFrame(float deltaTime) {
  mover.FixedUpdateFrame(deltaTime);
  const bool runningOut = points.IsPowerupRunningOut();
  // Sounds only when the warning begins. A second powerup that enters its last seconds while the
  // first is still in them adds no new sound.
  if (runningOut && !powerupWasRunningOut_) SoundPlayer::Shared().PlaySound(SoundType::Powerup_Ending, Position());
  powerupWasRunningOut_ = runningOut;
}

void Player::Lose(int type) {
  // Tested before the shield, so a headstart or an earlier loss does not use the shield up.
  if (points.HasHeadstart() || mover.HasLost()) return;
  if (points.HasShield()) {
    // Switched off before the event, so a listener already sees the shield as spent. It is used up
    // by either kind of loss, since the type is only looked at further down.
    points.shieldTimeLeft = -1.0f;
    PlayerShieldUsed.Raise();
    return;
  }
  Actions().Bail();
  // Must come before PlayerLost: a listener that revives at once refills the energy, and setting
  // it later would undo that.
  points.energyFill = -1.0f;
  PlayerLost.Raise();
  if (type == kLoseOutOfTime) {
    animations.SetAnimatorBool(kNoTime, true);
  } else {
    // Sideways and vertical speed are the actual ones, forward speed is the target. With 2, -4 and
    // a target of 12 the ragdoll is thrown at (1, -2, 6).
    const Vec3 throwVelocity{mover.Velocity().x, mover.Velocity().y, mover.TargetVelocity().z};
    animations.EnableRagdoll(throwVelocity * 0.5f);
  }
}

void Player::UpdateCoinMagnet(float deltaTime) {
  if (auto* contacts = GetNode().GetComponent<PlayerContacts>()) contacts->UpdateCoinMagnet(deltaTime);
}

Vec3 Player::Position() const { return GetNode().WorldPosition(); }

Bounds Player::CollisionBounds() const {
  // Hazards ask every step: once set up, the mover holds the volume already found.
  if (mover.IsBound()) return mover.CurrentBounds();
  const BoxVolume* volume = SkaterMover::SolidVolumeOf(GetNode());
  // Without a solid volume the result is a box of no size at the player's position, so callers
  // always get bounds to test.
  return volume != nullptr ? volume->WorldBounds() : Bounds(Position(), Vec3::Zero());
}

void Player::MoveBodyX(float dx) { GetNode().Translate({dx, 0.0f, 0.0f}); }

const FieldTable<Player>& Player::Fields() {
  // The points have no entry, so a template cannot set them; they start from their defaults and
  // ResetSetup.
  static const FieldTable<Player> table{
      Field(&Player::mover, SkaterMover::Fields()),
      Field(&Player::rig, SkaterRig::Fields()),
      Field(&Player::animations, PlayerAnimations::Fields()),
  };
  return table;
}

void Player::VisitRefs(RefVisitor& visitor) {
  ComponentOf<Player>::VisitRefs(visitor);
  mover.VisitRunStateRefs(visitor);
  animations.VisitLoadedRefs(visitor);
}

void RegisterPlayerComponents(ComponentRegistry& registry) { registry.Register<Player>(); }

}  // namespace gv
