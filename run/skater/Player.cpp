#include "run/skater/Player.h"

#include <cmath>

#include "audio/SoundPlayer.h"
#include "core/animation/AnimationSystem.h"
#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/physics/KinematicBody.h"
#include "core/physics/PhysicsWorld.h"
#include "core/random/Random.h"
#include "core/templates/ComponentRegistry.h"
#include "core/templates/ReadContext.h"
#include "course/pieces/RampJumpMultiplier.h"
#include "progression/MissionsController.h"
#include "run/skater/PlayerContacts.h"
#include "run/skater/SkaterAnimationParameters.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

using namespace skater_parameters;

namespace {
constexpr int kTrickKinds = 8;
// A grab is refused when the floor is closer than the fall of this many seconds.
constexpr float kGrabFloorLookAhead = 0.2f;

const PlayerDataModule& Tuning() { return ConstantsController::Shared().player; }

BoxVolume* SolidVolumeOf(const Node& node) {
  for (const auto& component : node.Components()) {
    if (auto* volume = dynamic_cast<BoxVolume*>(component.get()); volume != nullptr && !volume->isTrigger) {
      return volume;
    }
  }
  return nullptr;
}
}  // namespace

Player::Player(const Player& other)
    : ComponentOf<Player>(other), mover(other.mover), points(other.points), rig(other.rig), animations(other.animations) {}

bool Player::BindMover() {
  auto* body = GetNode().GetComponent<KinematicBody>();
  BoxVolume* volume = SolidVolumeOf(GetNode());
  if (body == nullptr || volume == nullptr) {
    DevLog::Error(GetNode().Name(), "a skater needs a KinematicBody and a solid BoxVolume on its node; it stays still");
    return false;
  }
  mover.Bind({body, volume, &points, &animations, this, &rig});
  return true;
}

void Player::Setup() {
  if (!BindMover()) return;
  if (comboToken_ == 0) {
    comboToken_ = points.ComboWasCompleted.Subscribe([this](const PointCombo& combo) {
      if (mover.reportsMissions) MissionsController::Shared().ReportCombo(TallyForMissions(combo));
    });
  }
  animations.LoadCharacter();
  animations.LoadBoard();
  ResetSetup();
}

void Player::ResetMotion(const Vec3& position) {
  mover.ResetPosition(position);
  mover.targetVelocity.x = 0.0f;
  mover.gameControllerX = 0.0f;
  mover.currentLoop = {};
  mover.loopProgressDistance.reset();
  // A skater put back on its feet elsewhere no longer rides the pipe it crashed on.
  mover.currentQuarterPipe = {};
  // Nor does it keep the highlight of a rail it was aiming at.
  mover.railCatch.ResetHighlighedRail();
  mover.railCatch.isFloatingOverRail = false;
  animations.DisableRagdoll();
  animations.SetAnimatorTrigger(kReset);
  mover.skipUpdate = true;
}

void Player::ResetSetup() {
  ResetMotion(Tuning().startPosition);
  mover.targetVelocity.z = 0.0f;
  mover.isRunning = false;
  mover.hasLost = false;
  animations.SetAnimatorBool(kStarted, false);
  animations.SetAnimatorBool(kNoTime, false);
  points.ResetSetup();
  mover.roundedDistance = 0;
  coins = food = coinsFromFood = powerupsCollected = 0;
  mover.stableVelocityX = mover.stabilityTiltZ = mover.yRotation = 0.0f;
  mover.startRotationFactor = 1.0f;
  mover.timeToRecoveryFromStumble = -1.0f;
  mover.timeBeforeNextKickFlip = -1.0f;
  mover.controlsActivated = false;
  mover.railJumpXFactor = 0.0f;
}

void Player::Recover() {
  ResetMotion(Tuning().revivePosition);
  mover.hasLost = false;
  animations.SetAnimatorBool(kNoTime, false);
  PlayerRecovered.Raise();
}

void Player::Revive() {
  ResetMotion(Tuning().revivePosition);
  mover.hasLost = false;
  animations.SetAnimatorBool(kNoTime, false);
  points.ReviveEnergy();
}

void Player::StartRunning() {
  points.manualTimeLeft = Tuning().ManualTime();
  mover.isRunning = true;
  SoundPlayer::Shared().PlaySound(SoundType::Start_Kick, Position());
}

void Player::UpdateForwardSpeed(float dt, float stepTime) {
  Vec3& target = mover.targetVelocity;
  if (!mover.isRunning) {
    target.z = 0.0f;
  } else if (points.energyFill <= 0.0f) {
    // Out of energy the skater rolls to a stop, and the run ends when it is nearly still.
    if (!mover.grounded) return;
    target.z = MoveTowardByFactor(target.z, 0.0f, Clamp01(5.0f * stepTime));
    target.x = MoveTowardByFactor(target.x, 0.0f, Clamp01(10.0f * stepTime));
    if (target.z <= 2.0f) {
      target.z = 0.0f;
      Lose(kLoseOutOfTime);
    }
  } else if (mover.hasLost) {
    target.x = target.z = 0.0f;
  } else {
    mover.startRotationFactor = MoveTowards(mover.startRotationFactor, 0.0f, 1.5f * stepTime);
    mover.RampForwardSpeed(Tuning().startSpeed, Tuning().maxSpeed, Tuning().acceleration, dt);
  }
}

void Player::EndLastingStates() {
  points.isGrinding = false;
  points.isInManual = false;
  points.isWallRide = false;
}

void Player::Jump() {
  if (mover.hasLost || !mover.controlsActivated) return;
  // A loop or a pipe carries the skater along its own curve until it lets go.
  if (mover.currentLoop.Get() != nullptr || mover.RidesQuarterPipe()) return;
  const bool fromRamp = mover.isGroundedOnRamp;
  if (!Grounded() && !points.isWallRide) {
    // No double jump: a tap in the air is a trick.
    mover.updateGrindType = true;
    EndLastingStates();
    if (fromRamp) {
      PerformRandomGrabTrick();
    } else {
      PerformRandomKickTrick();
    }
    return;
  }
  const PlayerDataModule& tuning = Tuning();
  if (points.HasSuperJump()) {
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

float Player::RampLaunchFactor() const {
  const BoxVolume* ramp = mover.currentFloorCollider.Get();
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

void Player::TakeOff(float speed) {
  mover.velocity.y = speed;
  if (points.isWallRide) {
    // Push away from the wall.
    const float push = Tuning().wallRidePushOffForce;
    mover.targetVelocity.x = mover.isWallRideOnLeft ? push : -push;
  } else {
    animations.SetAnimatorTrigger(kJump);
  }
  if (mover.wasOnRail) {
    mover.targetVelocity.x = mover.railJumpXFactor;
    SoundPlayer::Shared().PlaySound(SoundType::Ollie_Rail, Position());
  } else {
    SoundPlayer::Shared().PlaySound(SoundType::Ollie_Floor, Position());
  }
  mover.isGroundedOnRamp = false;
  mover.rampMaxY.reset();
  mover.currentFloorCollider = {};
  mover.updateGrindType = true;
  EndLastingStates();
}

void Player::PerformRandomKickTrick() {
  const int trick = Random::Shared().RangeDiffering(kTrickKinds, lastKickTrick);
  PerformKickTrick(trick);
  lastKickTrick = trick;
}

void Player::PerformKickTrick(int trick) {
  if (mover.timeBeforeNextKickFlip > 0.0f) {
    DevLog::Write("Kick flip refused, cooldown left " + std::to_string(mover.timeBeforeNextKickFlip));
    return;
  }
  if (mover.hasLost) return;
  animations.SetAnimatorTrigger(kTrick);
  animations.SetAnimatorFloat(kTrickType, static_cast<float>(trick));
  points.RecordFlipTrick();
  SoundPlayer::Shared().PlaySound(SoundType::Kick_Flip, Position());
  mover.timeBeforeNextKickFlip = 1.0f;
}

void Player::PerformRandomGrabTrick() {
  const int trick = Random::Shared().RangeDiffering(kTrickKinds, lastGrabTrick);
  PerformGrabTrick(trick);
  lastGrabTrick = trick;
}

void Player::PerformGrabTrick(int trick) {
  if (mover.hasLost || points.isWallRide) return;
  const float verticalSpeed = mover.velocity.y;
  if (verticalSpeed < 0.0f) {
    // Too close to the ground for a grab to show.
    PhysicsHit hit;
    if (PhysicsWorld::Shared().Raycast(Position(), Vec3::Down(), std::fabs(verticalSpeed) * kGrabFloorLookAhead,
                                       hit, Tuning().floor, TriggerQuery::Ignore)) {
      return;
    }
  }
  animations.SetAnimatorFloat(kGrabType, static_cast<float>(trick));
  points.isGrab = true;
}

void Player::PerformManual() {
  if (mover.hasLost || points.isWallRide || points.manualTimeLeft <= 0.0f) return;
  points.isInManual = true;
  animations.ResetAnimatorTrigger(kJump);
}

void Player::JumpFromQuarterpipe() {
  const int grab = Random::Shared().RangeDiffering(kTrickKinds, lastKickTrick);
  lastKickTrick = grab;
  animations.SetAnimatorFloat(kGrabType, static_cast<float>(grab));
  points.isGrab = true;
}

void Player::CancelGrab() {
  points.isGrab = false;
  mover.didJumpFromQuarterpipe = false;
}

void Player::Land() { points.CompleteCombo(false, false); }

void Player::Stumble() {
  if (points.isGrinding) return;
  points.currentTrick.reset();
  points.isInManual = false;
  points.isGrab = false;
  points.isWallRide = false;
  points.isGrinding = false;
  points.CompleteCombo(true, false);
  if (mover.timeToRecoveryFromStumble >= 0.0f) {
    Lose(kLoseCrash);
  } else {
    mover.timeToRecoveryFromStumble = Tuning().stumbleRecoveryTime;
  }
}

void Player::Lose(int type) {
  if (points.HasHeadstart() || mover.hasLost) return;
  if (points.HasShield()) {
    points.shieldTimeLeft = -1.0f;
    PlayerShieldUsed.Raise();
    return;
  }
  points.currentTrick.reset();
  EndLastingStates();
  // A grab left on would start a new trick in the fresh combo while the skater lies there.
  points.isGrab = false;
  points.CompleteCombo(false, true);
  points.energyFill = -1.0f;
  points.ReportBail();
  if (mover.reportsMissions) MissionsController::Shared().ReportBail();
  mover.hasLost = true;
  PlayerLost.Raise();
  if (type == kLoseOutOfTime) {
    animations.SetAnimatorBool(kNoTime, true);
  } else {
    const Vec3 throwVelocity{mover.velocity.x, mover.velocity.y, mover.targetVelocity.z};
    animations.EnableRagdoll(throwVelocity * 0.5f);
  }
}

void Player::UpdateCoinMagnet(float deltaTime) {
  if (auto* contacts = GetNode().GetComponent<PlayerContacts>()) contacts->UpdateCoinMagnet(deltaTime);
}

Vec3 Player::Position() const { return GetNode().WorldPosition(); }

Bounds Player::CollisionBounds() const {
  const BoxVolume* volume = SolidVolumeOf(GetNode());
  return volume != nullptr ? volume->WorldBounds() : Bounds(Position(), Vec3::Zero());
}

void Player::MoveBodyX(float dx) { GetNode().Translate({dx, 0.0f, 0.0f}); }

void Player::VisitRefs(RefVisitor& visitor) {
  visitor.Visit(rig.artPivot);
  visitor.Visit(rig.shadow);
  visitor.Visit(rig.trail);
  visitor.Visit(rig.grindParticle);
  visitor.Visit(rig.stumbleParticle);
  visitor.Visit(rig.shieldNode);
  visitor.Visit(rig.railJumpAim);
  visitor.Visit(rig.aimProjector);
  mover.VisitRefs(visitor);
  visitor.Visit(animations.characterRoot);
  visitor.Visit(animations.boardRoot);
  visitor.Visit(animations.characterAnimator);
  visitor.Visit(animations.boardAnimator);
  visitor.Visit(animations.characterVariation);
  visitor.Visit(animations.characterRagdoll);
  visitor.Visit(animations.boardRagdoll);
}

void RegisterPlayerComponents(ComponentRegistry& registry) {
  registry.Register<Player>([](const nlohmann::json& j, Player& p, ReadContext& ctx) {
    ctx.Read(j, "useEnergy", p.mover.useEnergy);
    ctx.Read(j, "reportsMissions", p.mover.reportsMissions);
    ctx.ReadNodeRef(j, "artPivot", p.rig.artPivot);
    ctx.ReadNodeRef(j, "shadow", p.rig.shadow);
    ctx.ReadNodeRef(j, "trail", p.rig.trail);
    ctx.ReadNodeRef(j, "grindParticle", p.rig.grindParticle);
    ctx.ReadNodeRef(j, "stumbleParticle", p.rig.stumbleParticle);
    ctx.ReadNodeRef(j, "shieldNode", p.rig.shieldNode);
    ctx.ReadNodeRef(j, "railJumpAim", p.rig.railJumpAim);
    ctx.ReadNodeRef(j, "aimProjector", p.rig.aimProjector);
    ctx.ReadNodeRef(j, "characterRoot", p.animations.characterRoot);
    ctx.ReadNodeRef(j, "boardRoot", p.animations.boardRoot);
    if (AnimationSystem* animation = AnimationSystem::Shared()) {
      animation->Library().ReadController(ctx, j, "characterAnimatorController",
                                          p.animations.characterAnimatorController);
      animation->Library().ReadController(ctx, j, "boardAnimatorController", p.animations.boardAnimatorController);
    }
    ctx.ReadTemplate(j, "landingParticlePrefab", p.rig.landingParticlePrefab);
    ctx.ReadTemplate(j, "loseParticlePrefab", p.rig.loseParticlePrefab);
  });
}

}  // namespace gv
