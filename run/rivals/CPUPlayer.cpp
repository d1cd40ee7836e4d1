#include "run/rivals/CPUPlayer.h"

#include <cmath>
#include <vector>

#include "audio/SoundPlayer.h"
#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/physics/PhysicsWorld.h"
#include "core/templates/ComponentRegistry.h"
#include "run/skater/CourseContacts.h"
#include "run/skater/SkaterAnimationParameters.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

using namespace skater_parameters;

namespace {

// What a rival's rays see: the course, not skaters, rag dolls or pickups.
constexpr LayerMask kLookLayers =
    kAllLayers & ~(LayerBit(kLayerSkater) | LayerBit(kLayerRagdoll) | LayerBit(kLayerPickup));
// Half the spread of the three look-ahead rays across the course, units.
constexpr float kRaySpacing = 0.5f;
// The look-ahead rays start this high above the rival's feet.
constexpr float kRayHeight = 0.5f;
// How fast a rival's start turn-around fades, per second.
constexpr float kStartTurnRate = 1.5f;

const CPUPlayerDataModule& RivalTuning() { return ConstantsController::Shared().cpuPlayer; }

}  // namespace

SkaterActions CPUPlayer::Actions() {
  return SkaterActions(mover, points, animations, lastKickTrick, lastGrabTrick,
                       {.waitsForControls = false, .logsRefusedKick = false});
}

// ---- lifecycle ----

void CPUPlayer::Setup() {
  if (!mover.BindTo(GetNode(), points, animations, *this, rig)) return;
  animations.LoadCharacterRandom();
  animations.LoadBoardRandom();
  ResetSetup();
}

void CPUPlayer::ResetSetup() {
  Actions().StandUp(mover.BodyPosition());
  Actions().ResetRunState();
}

void CPUPlayer::Recover() {
  Actions().StandUp(mover.BodyPosition());
}

void CPUPlayer::Revive() {
  Recover();
  points.ReviveEnergy();
}

void CPUPlayer::StartRunning() {
  points.manualTimeLeft = ConstantsController::Shared().player.ManualTime();
  mover.StartRunning();
  SoundPlayer::Shared().PlaySound(SoundType::Start_Kick, mover.BodyPosition());
}

float CPUPlayer::ReferenceZ() const {
  if (animations.IsRagdollActive()) {
    if (const auto fallen = animations.RagdollRootPosition()) return fallen->z;
  }
  return GetNode().WorldPosition().z;
}

void CPUPlayer::FollowCheckpoint(CPUCheckpoint& checkpoint, int path) {
  lastCheckpoint = CompRef<CPUCheckpoint>(&checkpoint);
  chosenPath = path;
}

void CPUPlayer::MoveWithScene(const Vec3& amount) {
  if (animations.IsRagdollActive()) {
    animations.MoveRagdolls(amount);
  } else {
    GetNode().Translate(amount);
  }
}

// ---- the rival's rules in the shared step ----

void CPUPlayer::UpdateForwardSpeed(float dt, float stepTime) {
  if (!mover.IsRunning()) {
    mover.SetForwardSpeed(0.0f);
  } else if (mover.HasLost()) {
    mover.SetSteeringAmount(0.0f);
    mover.SetForwardSpeed(0.0f);
  } else {
    mover.TurnTowardRun(kStartTurnRate * stepTime);
    const CPUPlayerDataModule& tuning = RivalTuning();
    mover.RampForwardSpeed(tuning.startSpeed, tuning.maxSpeed, tuning.acceleration, dt);
  }
}

void CPUPlayer::Steer(float) {
  const CPUCheckpoint* checkpoint = lastCheckpoint.Get();
  if (checkpoint == nullptr || !mover.IsRunning()) return;
  if (!SteerAlongPath(*checkpoint)) return;
  const Vec3 heading{mover.Velocity().x, 0.0f, mover.Velocity().z};
  if (heading.Length() <= 0.00001f) return;
  const Vec3 direction = heading.Normalized();
  LookAheadForJumps(direction);
  if (mover.TouchedFloor()) JumpGaps(direction);
}

bool CPUPlayer::SteerAlongPath(const CPUCheckpoint& checkpoint) {
  const Vec3 body = mover.BodyPosition();
  if (body.z > checkpoint.GetNode().WorldPosition().z + checkpoint.length) {
    // Past the paths: the run controller hands over the next checkpoint; until then the rival
    // keeps its line.
    lastCheckpoint = {};
    return false;
  }
  if (chosenPath < 0 || chosenPath >= static_cast<int>(checkpoint.paths.size())) {
    DevLog::Error(checkpoint.GetNode().Name(),
                  "rival path " + std::to_string(chosenPath) + " does not exist; it rides straight on");
    lastCheckpoint = {};
    return false;
  }
  const float offset = checkpoint.paths[static_cast<size_t>(chosenPath)] - body.x;
  const float speed = std::fmin(kPathSteeringGain * std::fabs(offset), kMaxPathSteering);
  mover.SetSteeringAmount(offset < 0.0f ? -speed : speed);
  return true;
}

void CPUPlayer::LookAheadForJumps(const Vec3& direction) {
  const Vec3 body = mover.BodyPosition();
  // Triggers count: a rail whose bar floats above the rays carries a trigger cue at its front end.
  for (int i = -1; i <= 1; ++i) {
    const Vec3 from{body.x + kRaySpacing * static_cast<float>(i), body.y + kRayHeight, body.z};
    PhysicsWorld::Shared().RaycastAll(from, direction, kLookAheadDistance, lookAheadHits_, kLookLayers,
                                      TriggerQuery::Include);
    for (const PhysicsHit& hit : lookAheadHits_) {
      const std::string& tag = hit.Tag();
      if (tag == "Obj_Rail" || tag == "Obj_Jump") Jump();
    }
  }
}

void CPUPlayer::JumpGaps(const Vec3& direction) {
  const Vec3 from = mover.BodyPosition() + Vec3{0.0f, kGapProbeHeight, 0.0f} + direction * kGapProbeAhead;
  PhysicsHit hit;
  if (!PhysicsWorld::Shared().Raycast(from, Vec3::Down(), kLookAheadDistance, hit, kLookLayers, TriggerQuery::Ignore)) {
    Jump();
  }
}

void CPUPlayer::MoveForward(const Vec3& offset) { GetNode().Translate(offset); }

// ---- crashes ----

void CPUPlayer::Lose(int) {
  if (mover.HasLost() || points.HasHeadstart() || points.HasShield()) return;
  Actions().Bail();
  const Vec3 throwVelocity{mover.Velocity().x, mover.Velocity().y, mover.TargetVelocity().z};
  animations.EnableRagdoll(throwVelocity * kRagdollThrowFactor);
}

void CPUPlayer::Stumble() { Actions().Stumble(*this); }

void CPUPlayer::OnTriggerEnter(BoxVolume& trigger) {
  // A fallen rival's body stays where it crashed while the course scrolls through it: it must
  // not touch what the skater is still to meet. Pickups are not a rival's.
  if (mover.HasLost() || !mover.IsBound()) return;
  CourseContacts::OnEnter(trigger, {GetNode(), mover, *this, waterSplashPrefab});
}

void CPUPlayer::OnTriggerStay(BoxVolume& trigger) {
  if (mover.HasLost() || !mover.IsBound()) return;
  CourseContacts::OnStay(trigger, mover);
}

const FieldTable<CPUPlayer>& CPUPlayer::Fields() {
  static const FieldTable<CPUPlayer> table{
      Field(&CPUPlayer::mover, SkaterMover::Fields()),
      Field(&CPUPlayer::rig, SkaterRig::Fields()),
      Field(&CPUPlayer::animations, PlayerAnimations::Fields()),
      Field("waterSplashPrefab", &CPUPlayer::waterSplashPrefab),
  };
  return table;
}

void CPUPlayer::VisitRefs(RefVisitor& visitor) {
  ComponentOf<CPUPlayer>::VisitRefs(visitor);
  mover.VisitRunStateRefs(visitor);
  animations.VisitLoadedRefs(visitor);
  visitor.Visit(lastCheckpoint);
}

void RegisterRivalComponents(ComponentRegistry& registry) { registry.Register<CPUPlayer>(); }

}  // namespace gv
