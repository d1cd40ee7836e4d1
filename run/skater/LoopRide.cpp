#include "run/skater/LoopRide.h"

#include <optional>

#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/math/Trig.h"
#include "core/physics/BoxVolume.h"
#include "core/scene/Node.h"
#include "run/scoring/PlayerPoints.h"
#include "run/skater/SkaterDriver.h"
#include "run/skater/SkaterMover.h"

namespace gv {

namespace {

constexpr float kTwoPi = static_cast<float>(trig::kTwoPi);
constexpr float kHalfPi = static_cast<float>(trig::kHalfPi);
// Sideways drift across the loop's box, units/s at most.
constexpr float kDriftSpeed = 10.0f;
// How fast the art pivot follows the turn, per second.
constexpr float kPivotFollow = 5.0f;
// The feet's height over the loop's floor after the turn.
constexpr float kExitSkin = 0.01f;

void BlendPivot(Node* pivot, const Quat& target, float dt) {
  if (pivot != nullptr) pivot->SetLocalRotation(Slerp(pivot->LocalRotation(), target, kPivotFollow * dt));
}

}  // namespace

void LoopRide::EnterLoop(SkaterMover& mover, Loop& loop) {
  if (mover.RidesLoop()) return;
  if (!loop.loopCollider) {
    DevLog::Error(loop.GetNode().Name(), "a loop without its volume; not ridden");
    return;
  }
  if (loop.circumference <= 0.0f) {
    DevLog::Error(loop.GetNode().Name(), "a loop without a circumference; the skater rolls through it");
  }
  mover.currentLoop = CompRef<Loop>(&loop);
  mover.loopProgressDistance.reset();
}

void LoopRide::Clear(SkaterMover& mover) {
  mover.currentLoop = {};
  mover.loopProgressDistance.reset();
}

bool LoopRide::FixedUpdateFrame(SkaterMover& mover, float dt) {
  const Loop* loop = mover.currentLoop.Get();
  if (loop == nullptr) return false;
  // 1. Riding on toward the loop's middle.
  std::optional<float>& progressSoFar = mover.loopProgressDistance;
  if (!progressSoFar) {
    const float middleZ = loop->bounds().center.z;
    const float bodyZ = mover.BodyPosition().z;
    if (bodyZ >= middleZ) progressSoFar = bodyZ - middleZ;
    return false;
  }
  // 2. On the loop: no steering, no lean, no grab, and the loop carries the skater.
  mover.velocity.x = mover.targetVelocity.x = 0.0f;
  mover.gameControllerX = 0.0f;
  mover.stableVelocityX = mover.stabilityTiltZ = mover.yRotation = 0.0f;
  mover.Points().isGrab = false;
  mover.didJumpFromQuarterpipe = false;
  mover.grounded = true;
  const float progress = *progressSoFar + dt * mover.velocity.z;
  progressSoFar = progress;
  if (progress < loop->circumference) {
    RideRound(mover, *loop, dt, progress);
  } else {
    RollOut(mover, *loop, dt);
  }
  return true;
}

void LoopRide::RideRound(SkaterMover& mover, const Loop& loop, float dt, float progress) {
  // Round the box from its bottom, forward and up first; the course stands still meanwhile.
  const Bounds b = loop.bounds();
  const float t = Clamp01(progress / loop.circumference);
  const float angle = kTwoPi * t - kHalfPi;
  const Vec3 body = mover.BodyPosition();
  const float driftTarget = b.Max().x + (b.Min().x - b.Max().x) * t;
  mover.SetPosition({MoveTowards(body.x, driftTarget, kDriftSpeed * dt), b.center.y + trig::Sinf(angle) * b.extents.y,
                     b.center.z + trig::Cosf(angle) * b.extents.z});
  BlendPivot(mover.Rig().artPivot.Get(), Quat::Euler(-360.0f * t, 0.0f, 0.0f), dt);
}

void LoopRide::RollOut(SkaterMover& mover, const Loop& loop, float dt) {
  const Bounds b = loop.bounds();
  const Vec3 body = mover.BodyPosition();
  mover.SetPosition(
      {MoveTowards(body.x, b.Min().x, kDriftSpeed * dt), b.Min().y + kExitSkin, mover.Driver().RestingZ(body.z)});
  // The course scrolls again, and the distance counts again.
  const Vec3 forward{0.0f, 0.0f, dt * mover.velocity.z};
  mover.Driver().MoveForward(forward);
  mover.Points().AddDistance(forward.z);
  mover.exactDeltaPosition += forward;
  BlendPivot(mover.Rig().artPivot.Get(), Quat::Identity(), dt);
  if (mover.CurrentBounds().Min().z > loop.bounds().Max().z) Clear(mover);
}

}  // namespace gv
