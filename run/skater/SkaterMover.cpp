#include "run/skater/SkaterMover.h"

#include <cmath>

#include "audio/SoundPlayer.h"
#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/math/Trig.h"
#include "core/physics/KinematicBody.h"
#include "core/physics/PhysicsWorld.h"
#include "core/random/Random.h"
#include "core/time/Time.h"
#include "run/control/RunReport.h"
#include "run/scoring/PlayerPoints.h"
#include "run/skater/LoopRide.h"
#include "run/skater/PlayerAnimations.h"
#include "run/skater/PlayerTuning.h"
#include "run/skater/QuarterPipeRide.h"
#include "run/skater/SkaterAnimationParameters.h"
#include "run/skater/SkaterDriver.h"

namespace gv {

using namespace skater_parameters;

namespace {

// Skaters pass through each other and through fallen skaters' rag dolls.
constexpr LayerMask kMoveLayers = kAllLayers & ~(LayerBit(kLayerSkater) | LayerBit(kLayerRagdoll));
// Energy of a skater outside the energy rule: any positive value keeps its run going.
constexpr float kEnergyWithoutRule = 30.0f;
constexpr float kShadowHeight = 5.5f;
// Falling faster than this onto a floor is a hard landing, with dust and a sound.
constexpr float kHardLandingSpeed = -20.0f;
// A rise steeper than this many times the forward move is a wall, not a slope.
constexpr float kMaxStepUpSlope = 3.0f;
constexpr float kStepUpCastDistance = 100.0f;
// Rolling slower than this is silent and leaves no trail.
constexpr float kRollingSoundSpeed = 5.0f;

}  // namespace

/// What one sweep of Movement met.
struct SkaterMover::SweepResult {
  float distance = 0.0f;  ///< how far the move may go (negative: back out of an overlap)
  bool hitAnything = false;
  bool hitRail = false;
  bool hitFloor = false;
  std::optional<PhysicsHit> nearest;  ///< the hit with the shortest allowed distance
};

const FieldTable<SkaterSettings>& SkaterSettings::Fields() {
  static const FieldTable<SkaterSettings> table{
      Field("useEnergy", &SkaterSettings::useEnergy),
      Field("reportsMissions", &SkaterSettings::reportsMissions),
  };
  return table;
}

const FieldTable<SkaterRig>& SkaterRig::Fields() {
  static const FieldTable<SkaterRig> table{
      Field("artPivot", &SkaterRig::artPivot),
      Field("shadow", &SkaterRig::shadow),
      Field("trail", &SkaterRig::trail),
      Field("grindParticle", &SkaterRig::grindParticle),
      Field("stumbleParticle", &SkaterRig::stumbleParticle),
      Field("shieldNode", &SkaterRig::shieldNode),
      Field("railJumpAim", &SkaterRig::railJumpAim),
      Field("aimProjector", &SkaterRig::aimProjector),
      Field("landingParticlePrefab", &SkaterRig::landingParticlePrefab),
      Field("loseParticlePrefab", &SkaterRig::loseParticlePrefab),
  };
  return table;
}

const FieldTable<SkaterMover>& SkaterMover::Fields() {
  static const FieldTable<SkaterMover> table{Field(&SkaterMover::settings, SkaterSettings::Fields())};
  return table;
}

bool SkaterMover::IsBound() const {
  return binding_.parts.body != nullptr && binding_.parts.volume != nullptr && binding_.parts.points != nullptr &&
         binding_.parts.animations != nullptr && binding_.parts.driver != nullptr && binding_.parts.rig != nullptr;
}

BoxVolume* SkaterMover::SolidVolumeOf(const Node& node) {
  for (const auto& component : node.Components()) {
    if (auto* volume = ComponentCast<BoxVolume>(component.get()); volume != nullptr && !volume->isTrigger) {
      return volume;
    }
  }
  return nullptr;
}

bool SkaterMover::BindTo(Node& node, PlayerPoints& points, PlayerAnimations& animations, SkaterDriver& driver,
                         const SkaterRig& rig) {
  auto* body = node.GetComponent<KinematicBody>();
  BoxVolume* volume = SolidVolumeOf(node);
  if (body == nullptr || volume == nullptr) {
    DevLog::Error(node.Name(), "a skater needs a KinematicBody and a solid BoxVolume on its node; it stays still");
    return false;
  }
  Bind({body, volume, &points, &animations, &driver, &rig});
  return true;
}

// A skater whose template lacks its body (faulty content, logged when it was bound) stands at the
// origin with no extent rather than reading a body it does not have.
Vec3 SkaterMover::BodyPosition() const { return IsBound() ? Body().Position() : Vec3{}; }
Bounds SkaterMover::CurrentBounds() const { return IsBound() ? binding_.parts.volume->WorldBounds() : Bounds{}; }
bool SkaterMover::HasEnergy() const { return !Driver().HasEnergyRule() || Points().energyFill > 0.0f; }

void SkaterMover::FixedUpdateFrame(float deltaTime) {
  if (!IsBound()) return;
  const float dt = deltaTime;
  const float stepTime = Time::Shared().FixedDeltaTime();

  // 1. A reset asked for this step to be skipped.
  if (skipUpdate) {
    skipUpdate = false;
    return;
  }
  // 2. Outside the energy rule the energy never runs out.
  if (!settings.useEnergy) Points().energyFill = kEnergyWithoutRule;
  // 3. Where the step starts (hazards compare against it), and the shadow above the skater.
  lastBounds = CurrentBounds();
  PlaceShadow();
  // 4. Forward speed.
  Driver().UpdateForwardSpeed(dt, stepTime);
  // 5. Stumble window and kick-flip cooldown.
  CountDownActionTimers(dt);
  // While the coin magnet runs, pickups fly toward the skater.
  if (Points().HasCoinMagnet()) Driver().UpdateCoinMagnet(dt);
  // 6. A grinding skater follows the rail; anyone else steers.
  if (Points().isGrinding) {
    targetVelocity.x = 0.0f;
  } else {
    Driver().Steer(dt);
  }
  // 7. Gravity.
  ApplyGravity(dt);
  // 8. Sideways and forward speed take their targets; then the rail below is aimed at, or
  //    slammed onto.
  velocity.x = targetVelocity.x;
  velocity.z = targetVelocity.z;
  railCatch.FixedUpdateFrame(*this, dt);
  // 9. Contacts of this step start afresh.
  BeginContacts();
  // 10. A skater standing on a floor piece stays pressed onto it until it leaves it.
  StayOnFloorPiece();
  // 11. The moves of this step: along a pipe's curve, round a loop, or along the three axes.
  isGroundedOnRamp = false;
  exactDeltaPosition = Vec3::Zero();
  const float verticalSpeed = velocity.y;
  if (!hasLost) {
    if (RidesQuarterPipe()) {
      QuarterPipeRide::FixedUpdateFrame(*this, dt, stepTime);
    } else if (!LoopRide::FixedUpdateFrame(*this, dt)) {
      MoveAlongAxes(dt, verticalSpeed);
      Orient(dt);
    }
  }
  // 12. Ground contact ends jumps and wall rides; leaving the ground starts the grace time.
  UpdateGroundedEdge(dt);
  // 13. A new grind shows a new style.
  PickGrindStyle();
  // 14. Rolling, grinding and shield feedback.
  ShowRolling();
  ShowGrinding();
  SetNodeShown(Rig().shieldNode, Points().HasShield());
  // 15. The state machines see the step.
  SetAnimationParameters();
  // 16. Scoring counts the step's displacement.
  Points().UpdateFrame(exactDeltaPosition, grounded, settings.reportsMissions, isRunning);
  // 17. Whole units of distance go to the run's report.
  ReportDistance();
}

void SkaterMover::PlaceShadow() {
  Node* shadow = Rig().shadow.Get();
  if (shadow == nullptr) return;
  const Vec3 base = Animations().RagdollRootPosition().value_or(BodyPosition());
  shadow->SetWorldPosition(base + Vec3{0.0f, kShadowHeight, 0.0f});
}

void SkaterMover::RampForwardSpeed(float startSpeed, float maxSpeed, float acceleration, float dt) {
  const float maxSpeedDistance = PlayerTuning().maxSpeedDistance;
  const float t = maxSpeedDistance > 0.0f ? Clamp01(Points().distanceTraveled / maxSpeedDistance) : 1.0f;
  const float target = startSpeed + (maxSpeed - startSpeed) * t;
  targetVelocity.z = MoveTowards(targetVelocity.z, target, acceleration * dt);
}

void SkaterMover::CountDownActionTimers(float dt) {
  timeToRecoveryFromStumble = std::fmax(timeToRecoveryFromStumble - dt, -1.0f);
  timeBeforeNextKickFlip = std::fmax(timeBeforeNextKickFlip - dt, -1.0f);
  SetNodeShown(Rig().stumbleParticle, timeToRecoveryFromStumble >= 0.0f);
}

void SkaterMover::ApplyGravity(float dt) {
  const float g = Points().isWallRide ? PlayerTuning().wallRideGravity : PlayerTuning().gravity;
  velocity.y += dt * g;
}

void SkaterMover::BeginContacts() {
  PlayerPoints& points = Points();
  wasGrounded = grounded;
  grounded = false;
  wasOnRail = points.isGrinding;
  points.isGrinding = false;
  if (!wasOnRail) railJumpXFactor = 0.0f;
}

void SkaterMover::StayOnFloorPiece() {
  BoxVolume* piece = currentFloorCollider.Get();
  if (!wasGrounded || isGroundedOnRamp || piece == nullptr) return;
  const Bounds own = CurrentBounds();
  const Bounds floor = piece->WorldBounds();
  const bool overlapsX = own.Min().x < floor.Max().x && own.Max().x > floor.Min().x;
  const bool overlapsZ = own.Min().z < floor.Max().z && own.Max().z > floor.Min().z;
  // Pressing down as fast as the skater rolls keeps it on slopes that fall away.
  if (overlapsX && overlapsZ) velocity.y = -std::fabs(targetVelocity.z);
  const bool passed = own.Min().z > floor.Max().z;
  const bool beside = own.Max().x < floor.Min().x || own.Min().x > floor.Max().x;
  if (passed || beside) {
    currentFloorCollider = {};
    rampMaxY.reset();
  }
}

void SkaterMover::MoveAlongAxes(float dt, float verticalSpeed) {
  // Each axis sees what the previous one did to the velocity.
  Movement({0.0f, dt * verticalSpeed, 0.0f}, MovementDirection::Y);
  Movement({dt * velocity.x, 0.0f, 0.0f}, MovementDirection::X);
  Movement({0.0f, 0.0f, dt * velocity.z}, MovementDirection::Z);
}

void SkaterMover::Orient(float dt) {
  // Lean into changes of sideways speed; both values ease from their old ones.
  const float factor = Clamp01(10.0f * dt);
  const float sideways = velocity.x;
  const float previousStable = stableVelocityX;
  stableVelocityX = MoveTowardByFactor(previousStable, sideways, factor);
  stabilityTiltZ = MoveTowardByFactor(stabilityTiltZ, Clamp(3.0f * (previousStable - sideways), -13.0f, 13.0f), factor);

  // Head and pitch along the step's displacement; a skater out of energy keeps the last ones.
  float heading = trig::Atan2f(exactDeltaPosition.x, exactDeltaPosition.z) * trig::kRadToDeg;
  float pitch = trig::Atan2f(exactDeltaPosition.y, exactDeltaPosition.z);
  if (Points().energyFill > 0.0f) {
    lastXRot = pitch;
    lastYRot = heading;
  } else {
    pitch = lastXRot;
    heading = lastYRot;
  }
  yRotation = heading;

  Node* pivot = Rig().artPivot.Get();
  if (pivot == nullptr) return;
  // Before the start the skater faces backward and turns around as it sets off.
  const float turnAround = Clamp01(startRotationFactor) * 180.0f;
  if (!isRunning) {
    pivot->SetWorldRotation(Quat::Euler(0.0f, turnAround, 0.0f));
    return;
  }
  const Quat target = Quat::Euler(-pitch * trig::kRadToDeg, yRotation + turnAround, stabilityTiltZ);
  pivot->SetLocalRotation(Slerp(pivot->LocalRotation(), target, 20.0f * dt));
}

void SkaterMover::UpdateGroundedEdge(float dt) {
  if (grounded) {
    Animations().ResetAnimatorTrigger(kTrick);
    Animations().ResetAnimatorTrigger(kJump);
    Points().isWallRide = false;
    groundedEdgeDelay = kGroundedEdgeDelay;
  } else {
    groundedEdgeDelay -= dt;
  }
}

void SkaterMover::PickGrindStyle() {
  if (!Points().isGrinding || !updateGrindType) return;
  grindType = Random::Shared().RangeDiffering(3, grindType);
  updateGrindType = false;
}

void SkaterMover::ShowRolling() {
  SoundPlayer& sound = SoundPlayer::Shared();
  Node* trail = Rig().trail.Get();
  if (grounded && velocity.z > kRollingSoundSpeed && !Points().isGrinding) {
    sound.PlaySound(SoundType::Travel_Loop, BodyPosition(), Driver().LoopSoundId());
    sound.SetLoopSpeed(SoundType::Travel_Loop, Driver().LoopSoundId(), velocity.z);
    if (trail != nullptr) {
      trail->SetWorldPosition(BodyPosition());
      if (const Node* pivot = Rig().artPivot.Get()) trail->SetWorldRotation(pivot->WorldRotation());
      trail->SetActive(true);
    }
  } else {
    sound.StopSound(SoundType::Travel_Loop, Driver().LoopSoundId());
    if (trail != nullptr) trail->SetActive(false);
  }
}

void SkaterMover::ShowGrinding() {
  SoundPlayer& sound = SoundPlayer::Shared();
  const bool grinding = Points().isGrinding;
  if (Node* aim = Rig().railJumpAim.Get()) {
    aim->SetActive(grinding);
    if (grinding) {
      // The arrow turns toward the rail steering, exaggerated so a small steer reads clearly.
      const float degrees = trig::Atan2f(velocity.z, -railJumpXFactor) * trig::kRadToDeg;
      aim->SetLocalEulerAngles({aim->LocalEulerAngles().x, (degrees - 90.0f) * 1.7f, 0.0f});
    }
  }
  if (grinding && Driver().PlaysGrindLoop()) {
    sound.PlaySound(SoundType::Grind_Loop, BodyPosition(), Driver().LoopSoundId());
  } else {
    sound.StopSound(SoundType::Grind_Loop, Driver().LoopSoundId());
  }
  SetNodeShown(Rig().grindParticle, grinding);
}

void SkaterMover::SetAnimationParameters() {
  PlayerAnimations& animations = Animations();
  const PlayerPoints& points = Points();
  const bool energyLeft = HasEnergy();
  animations.SetAnimatorBool(kStarted, isRunning);
  animations.SetAnimatorBool(kLost, hasLost && energyLeft);
  animations.SetAnimatorBool(kSlamming, velocity.y <= PlayerTuning().dropForce);
  animations.SetAnimatorBool(kMidair, !grounded && !RidesQuarterPipe() && energyLeft);
  animations.SetAnimatorBool(kGrind, points.isGrinding);
  animations.SetAnimatorInteger(kGrindType, grindType);
  animations.SetAnimatorBool(kManual, points.isInManual);
  animations.SetAnimatorBool(kGrab, points.isGrab);
  animations.SetAnimatorBool(kWallRide, points.isWallRide);
  animations.SetAnimatorInteger(kWallRideDirection, isWallRideOnLeft ? 0 : 1);
}

void SkaterMover::ReportDistance() {
  const int rounded = RoundHalfEven(Points().distanceTraveled);
  if (rounded <= roundedDistance) return;
  if (settings.reportsMissions) RunReport::Shared().ReportDistance(rounded - roundedDistance);
  roundedDistance = rounded;
}

// ---- Movement ----

void SkaterMover::Movement(const Vec3& move, MovementDirection direction) {
  const float length = move.Length();
  SweepResult sweep;
  sweep.distance = length;
  if (length > kMinMoveDistance) {
    sweep = SweepAndTouch(move, length, direction);
    SlideAlong(sweep, direction);
  }
  if (isGroundedOnRamp) rampMaxY.reset();
  const Vec3 unit = length > 0.00001f ? move / length : Vec3::Zero();
  if (direction == MovementDirection::Z) {
    ApplyForwardMove(move, unit, sweep.distance, sweep);
  } else {
    ApplySideMove(unit, sweep.distance, sweep);
  }
}

SkaterMover::SweepResult SkaterMover::SweepAndTouch(const Vec3& move, float distance, MovementDirection direction) {
  SweepResult result;
  result.distance = distance;
  PhysicsWorld::Shared().SweepBody(Body(), move.Normalized(), distance + kShellRadius, hitBufferList, kMoveLayers,
                                   TriggerQuery::Ignore);
  float nearestAllowed = 0.0f;
  for (const PhysicsHit& hit : hitBufferList) {
    if (hit.isTrigger || hit.volume == nullptr) continue;
    result.hitAnything = true;
    if (hit.Tag() == "Obj_Rail") result.hitRail = true;
    const bool isFloor = hit.normal.y > kMinGroundNormalY;
    if (isFloor) {
      TouchFloor(hit, result.hitRail, direction);
      result.hitFloor = true;
    }
    const float allowed = hit.distance - kShellRadius;
    if (!result.nearest || allowed < nearestAllowed) {
      result.nearest = hit;
      nearestAllowed = allowed;
    }
    if (isFloor && allowed < result.distance) rampMaxY = hit.volume->WorldBounds().Max().y;
    result.distance = std::fmin(result.distance, allowed);
  }
  return result;
}

void SkaterMover::TouchFloor(const PhysicsHit& hit, bool railSeen, MovementDirection direction) {
  PlayerPoints& points = Points();
  const Vec3 body = BodyPosition();
  if (!wasGrounded && velocity.y < kHardLandingSpeed) {
    SpawnEffect(Rig().landingParticlePrefab, body);
    SoundPlayer::Shared().PlaySound(railSeen ? SoundType::Land_Rail : SoundType::Land_Floor, body);
  }
  points.isGrab = false;
  didJumpFromQuarterpipe = false;
  grounded = true;
  floorY = body.y;

  BoxVolume& volume = *hit.volume;
  const Bounds bounds = volume.WorldBounds();
  const BoxVolume* current = currentFloorCollider.Get();
  if (current == nullptr) {
    currentFloorCollider = CompRef<BoxVolume>(&volume);
  } else if (current != &volume) {
    const Bounds currentBounds = current->WorldBounds();
    const bool reachesFurther = bounds.Max().z > currentBounds.Max().z;
    const bool higherPiece = body.y > currentBounds.Max().y && std::fabs(bounds.Max().y - currentBounds.Max().y) >= 0.1f;
    if (reachesFurther || higherPiece) currentFloorCollider = CompRef<BoxVolume>(&volume);
  }
  if (volume.tag == "Obj_Ramp") isGroundedOnRamp = true;
  if (volume.tag == "Obj_Rail") {
    points.isGrinding = true;
    points.isInManual = false;
    Body().SetPosition({volume.GetNode().WorldPosition().x, body.y, body.z});
    gameControllerX = 0.0f;
  }
  if (direction == MovementDirection::Y) groundNormal = hit.normal;
}

void SkaterMover::SlideAlong(const SweepResult& sweep, MovementDirection direction) {
  if (!sweep.nearest) return;
  const PhysicsHit& hit = *sweep.nearest;
  const float into = velocity.Dot(hit.normal);
  if (into >= 0.0f) return;
  velocity -= hit.normal * into;
  if (direction == MovementDirection::X) {
    if (!grounded) {
      targetVelocity.x = velocity.x;
      if (hit.Tag() == "Obj_SideWall") {
        Points().isWallRide = true;
        // The wall's box, not its node: authored walls sit at the tile's origin with their
        // boxes offset to the sides.
        isWallRideOnLeft = hit.volume->WorldBounds().center.x < BodyPosition().x;
      }
    }
    const float maxSteering = PlayerTuning().maxSteeringMagnitude;
    gameControllerX = maxSteering != 0.0f ? velocity.x / maxSteering : 0.0f;
  }
  if (direction == MovementDirection::Z && hit.normal.y <= kMinGroundNormalY) {
    // Head-on into the front of something.
    const Vec3 body = BodyPosition();
    DevLog::Trace("Crashed into " + hit.volume->GetNode().Name());
    SpawnEffect(Rig().loseParticlePrefab, body + Vec3{0.0f, 1.0f, 1.0f});
    SoundPlayer::Shared().PlaySound(SoundType::Crash, body);
    currentFloorCollider = {};
    rampMaxY.reset();
    Driver().Lose(0);
  }
  if (!hasLost) velocity.z = targetVelocity.z;
}

void SkaterMover::ApplySideMove(const Vec3& unit, float distance, const SweepResult& sweep) {
  const Vec3 step = unit * distance;
  exactDeltaPosition += step;
  Body().MovePosition(step);
  if (!rampMaxY || BodyPosition().y <= *rampMaxY) return;
  // Above the piece stood on: back onto its top.
  const Vec3 body = BodyPosition();
  Body().SetPosition({body.x, *rampMaxY + kShellRadius, body.z});
  velocity.y = 0.0f;
  Points().isGrab = false;
  didJumpFromQuarterpipe = false;
  grounded = true;
  if (wasOnRail && (!sweep.hitAnything || sweep.hitRail)) Points().isGrinding = true;
}

void SkaterMover::ApplyForwardMove(const Vec3& move, const Vec3& unit, float distance, const SweepResult& sweep) {
  const float fullMove = move.Length();
  if (rampMaxY && sweep.hitFloor && std::fabs(distance - fullMove) > 0.01f) {
    StepUp(move, unit);
    return;
  }
  exactDeltaPosition += unit * distance;
  Driver().MoveForward(unit * distance);
  Points().AddDistance(distance * unit.z);
}

void SkaterMover::StepUp(const Vec3& move, const Vec3& unit) {
  const BoxVolume& volume = *binding_.parts.volume;
  const Vec3 halfExtents = volume.WorldBox().halfExtents;
  const Vec3 before = BodyPosition();
  const float top = *rampMaxY + kShellRadius;
  const Vec3 castFrom{before.x, top + halfExtents.y, before.z + move.z};
  PhysicsWorld::Shared().BoxCastAll(castFrom, halfExtents, Quat::Identity(), Vec3::Down(), kStepUpCastDistance,
                                    hitBufferList, PlayerTuning().floor, TriggerQuery::Ignore);
  float drop = kStepUpCastDistance;
  for (const PhysicsHit& hit : hitBufferList) {
    if (hit.volume == nullptr) continue;
    const float allowed = hit.distance - kShellRadius;
    const float rise = top - allowed - before.y;
    if (rise / move.z < kMaxStepUpSlope) {
      drop = std::fmin(drop, allowed);
    } else if (before.y < hit.volume->WorldBounds().Max().y) {
      CrashInto(*hit.volume, "Object hit while on ramp.");
      return;
    }
  }
  const float fullMove = move.Length();
  Body().SetPosition({before.x, top - drop, before.z});
  Driver().MoveForward(unit * fullMove);
  Points().AddDistance(fullMove * unit.z);
  exactDeltaPosition += unit * fullMove + (BodyPosition() - before);
}

void SkaterMover::CrashInto(const BoxVolume& volume, const char* why) {
  DevLog::Trace(volume.GetNode().Name() + ": " + why);
  Driver().Lose(0);
}

void SkaterMover::SpawnEffect(const TemplateRef& effect, const Vec3& position) {
  const Node* source = effect.Get();
  if (source == nullptr) return;
  Node& owner = Body().GetNode();
  Node& copy = owner.GetScene().Instantiate(*source, owner.Parent());
  copy.SetWorldPosition(position);
}

void SkaterMover::SetNodeShown(const NodeRef& node, bool shown) {
  if (Node* n = node.Get()) n->SetActive(shown);
}

// ---- loops and quarter pipes ----

void SkaterMover::EnterLoop(Loop& loop) { LoopRide::EnterLoop(*this, loop); }

void SkaterMover::HandleQuaterPipe(const BoxVolume& volume) { QuarterPipeRide::HandleQuaterPipe(*this, volume); }

// ---- placement ----

void SkaterMover::VisitRunStateRefs(RefVisitor& visitor) {
  visitor.Visit(currentFloorCollider);
  visitor.Visit(currentQuarterPipe);
  visitor.Visit(currentLoop);
  railCatch.VisitRefs(visitor);
}

void SkaterMover::ResetPosition(const Vec3& position) {
  velocity = Vec3::Zero();
  if (binding_.parts.body != nullptr) Body().SetPosition(position);
  floorY = position.y;
  rampMaxY.reset();
  currentFloorCollider = {};
}

void SkaterMover::SetPosition(const Vec3& newPosition) {
  if (binding_.parts.body != nullptr) Body().SetPosition(newPosition);
}

void SkaterMover::StandUp(const Vec3& position) {
  ResetPosition(position);
  targetVelocity.x = 0.0f;
  gameControllerX = 0.0f;
  hasLost = false;
  currentLoop = {};
  loopProgressDistance.reset();
  // A skater put back on its feet elsewhere no longer rides the pipe it crashed on.
  currentQuarterPipe = {};
  // Nor does it keep the highlight of a rail it was aiming at.
  railCatch.ResetHighlighedRail();
  railCatch.isFloatingOverRail = false;
  skipUpdate = true;
}

void SkaterMover::ResetRunState() {
  targetVelocity.z = 0.0f;
  isRunning = false;
  hasLost = false;
  roundedDistance = 0;
  stableVelocityX = stabilityTiltZ = yRotation = 0.0f;
  startRotationFactor = 1.0f;
  timeToRecoveryFromStumble = -1.0f;
  timeBeforeNextKickFlip = -1.0f;
  controlsActivated = false;
  railJumpXFactor = 0.0f;
}

void SkaterMover::LeaveFloor(float verticalSpeed) {
  velocity.y = verticalSpeed;
  isGroundedOnRamp = false;
  rampMaxY.reset();
  currentFloorCollider = {};
  updateGrindType = true;
}

void SkaterMover::TurnTowardRun(float amount) {
  startRotationFactor = MoveTowards(startRotationFactor, 0.0f, amount);
}

void SkaterMover::TrackFloorToward(float y, float maxStep) { floorY = MoveTowards(floorY, y, maxStep); }

}  // namespace gv
