#include "run/skater/QuarterPipeRide.h"

#include <cmath>
#include <string>

#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/math/Trig.h"
#include "core/physics/BoxVolume.h"
#include "core/scene/Node.h"
#include "run/scoring/PlayerPoints.h"
#include "run/skater/PlayerAnimations.h"
#include "run/skater/PlayerTuning.h"
#include "run/skater/SkaterAnimationParameters.h"
#include "run/skater/SkaterDriver.h"
#include "run/skater/SkaterMover.h"

namespace gv {

namespace {

constexpr float kPi = static_cast<float>(trig::kPi);
constexpr float kTwoPi = static_cast<float>(trig::kTwoPi);
// Entering closer to the foot than this (in pipe widths) is rolling in; higher is landing on the wall.
constexpr float kRollInLimit = 0.8f;
// At this far across the curve the skater has reached the lip.
constexpr float kLipReached = 0.999f;
// Keeps the direction of travel off the vertical at the lip and off the floor at the foot.
constexpr float kCurveAngleMargin = 0.02f;
// The skater's feet never sink below this over the pipe's floor.
constexpr float kFloorSkin = 0.05f;

bool RisesRight(const QuarterPipe& pipe) { return pipe.direction == QuarterPipe::Direction::Right; }

/// The foot of the curve (the pipe's parent node): x where the curve starts, y the floor.
Vec3 FootOf(const QuarterPipe& pipe) { return pipe.GetNode().Parent()->WorldPosition(); }

/// Angle of the curve's point across it at x in -1 ... 1: the surface there is at
/// foot y + width + width * sin(angle).
float CurveAngle(float x) { return kTwoPi - trig::Acosf(x); }

}  // namespace

float QuarterPipeRide::AcrossCurve(const QuarterPipe& pipe, const SkaterMover& mover, float dx) {
  const float halfWidth = mover.CurrentBounds().extents.x;
  // The skater's side, not its centre, meets the foot line.
  const float footLine = FootOf(pipe).x + (RisesRight(pipe) ? -halfWidth : halfWidth);
  return Clamp((mover.BodyPosition().x - footLine + dx) / pipe.width, -1.0f, 1.0f);
}

void QuarterPipeRide::HandleQuaterPipe(SkaterMover& mover, const BoxVolume& volume) {
  if (mover.RidesQuarterPipe()) return;
  QuarterPipe* pipe = volume.GetNode().GetComponent<QuarterPipe>();
  if (pipe == nullptr || pipe->GetNode().Parent() == nullptr || !(pipe->width > 0.0f)) {
    DevLog::Error(volume.GetNode().Name(),
                  "a quarter-pipe volume needs a QuarterPipe with a width above 0 under its foot node; not ridden");
    return;
  }
  const float x = AcrossCurve(*pipe, mover, 0.0f);
  const Vec3 foot = FootOf(*pipe);
  const float surfaceY = foot.y + pipe->width + pipe->width * trig::Sinf(CurveAngle(x));
  // Still above the curve here: the skater flies over this part of the pipe.
  if (!(mover.BodyPosition().y < surfaceY)) return;

  mover.currentQuarterPipe = CompRef<QuarterPipe>(pipe);
  const float inputFactor = PlayerTuning().quarterPipeInputFactor;
  if (std::fabs(x) < kRollInLimit) {
    mover.quarterPipeDirectionIsUp = true;
    mover.quarterPipeMovementSpeed = mover.targetVelocity.x * inputFactor;
    DevLog::Trace("Slide");
  } else {
    // Landing on the wall: the fall turns into a slide back down toward the course.
    mover.quarterPipeDirectionIsUp = false;
    const float fall = mover.didJumpFromQuarterpipe ? TransferSpeed(*pipe, mover) : std::fabs(mover.velocity.y);
    mover.quarterPipeMovementSpeed = RisesRight(*pipe) ? -fall : fall;
    mover.quarterPipeControlDelay = kLandingControlDelay;
    DevLog::Trace("Land " + std::to_string(mover.quarterPipeMovementSpeed));
  }
}

float QuarterPipeRide::TransferSpeed(const QuarterPipe& pipe, const SkaterMover& mover) {
  // The curve carries its speed without gravity, so a fall counted below the lip it was launched
  // from would come back as extra height on the next launch: count the fall down to the lip only.
  const float lipY = FootOf(pipe).y + pipe.width;
  const float belowLip = std::fmax(lipY - mover.BodyPosition().y, 0.0f);
  const float fallAtLip = mover.velocity.y * mover.velocity.y + 2.0f * PlayerTuning().gravity * belowLip;
  return kTransferSpeedKept * std::sqrt(std::fmax(fallAtLip, 0.0f));
}

void QuarterPipeRide::FixedUpdateFrame(SkaterMover& mover, float dt, float stepTime) {
  const QuarterPipe* pipe = mover.currentQuarterPipe.Get();
  if (pipe == nullptr) return;
  // 1. No floor piece while on the pipe; a grab ends once the skater falls.
  mover.isGroundedOnRamp = false;
  mover.rampMaxY.reset();
  mover.currentFloorCollider = {};
  if (mover.velocity.y <= 0.0f) {
    mover.Points().isGrab = false;
    mover.didJumpFromQuarterpipe = false;
  }
  // 2. Where the skater is across the curve, looking ahead by this step's sideways move, and the
  //    direction of travel along the curve there.
  const bool risesRight = RisesRight(*pipe);
  const float x = AcrossCurve(*pipe, mover, dt * mover.velocity.x);
  const float j = CurveAngle(x);
  const float angle = risesRight ? std::fmin(j + kPi / 2, 2.5f * kPi - kCurveAngleMargin)
                                 : std::fmax(j + kPi / 2, 1.5f * kPi + kCurveAngleMargin);
  // 3. The speed along the curve.
  UpdateSpeed(mover, stepTime);
  const float s = mover.quarterPipeMovementSpeed;
  // 4. Along the curve, kept above the pipe's floor.
  const Vec3 foot = FootOf(*pipe);
  const float w = pipe->width;
  const Vec3 curveDirection{trig::Cosf(angle), trig::Sinf(angle), 0.0f};
  const Vec3 alongCurve = curveDirection * (s * stepTime);
  Vec3 body = mover.BodyPosition();
  body.y = MoveTowardByFactor(body.y, foot.y + w + w * trig::Sinf(j), Clamp01(10.0f * stepTime));
  body += alongCurve;
  body.y = std::fmax(body.y, foot.y + kFloorSkin);
  mover.SetPosition(body);
  // 5. Off the lip, or out at the foot.
  const bool atLip = risesRight ? (x >= kLipReached && s > 0.0f) : (x <= -kLipReached && s < 0.0f);
  const bool atFoot = risesRight ? (x <= 0.0f && s < 0.0f) : (x >= 0.0f && s > 0.0f);
  if (atLip) {
    Launch(mover, s);
  } else if (atFoot) {
    ExitAtFoot(mover, s);
  }
  // 6. The pipe ends before the skater's front: it rolls out as at the foot.
  if (mover.RidesQuarterPipe() && pipe->bounds().Max().z < body.z + mover.CurrentBounds().extents.z) ExitAtFoot(mover, s);
  // The curve holds the rider up: its vertical speed is the ride's, not gravity piled up over the
  // ride (which would read as a slam to the rail catch and the animator).
  if (mover.RidesQuarterPipe()) mover.velocity.y = s * curveDirection.y;
  // 7. The HUD's steering and the tracked floor follow the ride.
  const float maxSteering = PlayerTuning().maxSteeringMagnitude;
  mover.gameControllerX = maxSteering != 0.0f ? mover.targetVelocity.x / maxSteering : 0.0f;
  mover.floorY = mover.BodyPosition().y;
  // 8. The course keeps scrolling.
  const float forward = dt * mover.velocity.z;
  mover.Movement({0.0f, 0.0f, forward}, MovementDirection::Z);
  // 9. The step's displacement is the ride along the curve and the forward travel.
  mover.exactDeltaPosition = {alongCurve.x, alongCurve.y, forward};
  // 10. Lean and head along it.
  Lean(mover, dt, s);
}

void QuarterPipeRide::UpdateSpeed(SkaterMover& mover, float stepTime) {
  const float inputFactor = PlayerTuning().quarterPipeInputFactor;
  float& speed = mover.quarterPipeMovementSpeed;
  if (mover.quarterPipeDirectionIsUp) {
    speed = MoveTowardByFactor(speed, mover.targetVelocity.x * inputFactor, Clamp01(10.0f * stepTime));
    return;
  }
  mover.quarterPipeControlDelay -= stepTime;
  if (mover.quarterPipeControlDelay <= 0.0f) mover.quarterPipeDirectionIsUp = true;
  mover.targetVelocity.x = inputFactor != 0.0f ? speed / inputFactor : 0.0f;
}

void QuarterPipeRide::Launch(SkaterMover& mover, float speed) {
  mover.currentQuarterPipe = {};
  mover.Animations().SetAnimatorTrigger(skater_parameters::kJump);
  mover.didJumpFromQuarterpipe = true;
  mover.Driver().JumpFromQuarterpipe();
  mover.velocity.x = mover.targetVelocity.x = 0.0f;
  mover.velocity.y = std::fabs(speed);
}

void QuarterPipeRide::ExitAtFoot(SkaterMover& mover, float speed) {
  mover.currentQuarterPipe = {};
  mover.velocity.y = 0.0f;
  const float inputFactor = PlayerTuning().quarterPipeInputFactor;
  mover.velocity.x = mover.targetVelocity.x = inputFactor != 0.0f ? speed / inputFactor : 0.0f;
}

void QuarterPipeRide::Lean(SkaterMover& mover, float dt, float speed) {
  const float factor = Clamp01(10.0f * dt);
  const float previousStable = mover.stableVelocityX;
  mover.stableVelocityX = MoveTowardByFactor(previousStable, speed, factor);
  mover.stabilityTiltZ =
      MoveTowardByFactor(mover.stabilityTiltZ, Clamp(3.0f * (previousStable - speed), -13.0f, 13.0f), factor);
  const Vec3& delta = mover.exactDeltaPosition;
  mover.yRotation = trig::Atan2f(delta.x, delta.z) * trig::kRadToDeg;
  if (Node* pivot = mover.Rig().artPivot.Get()) {
    const Quat target = Quat::Euler(0.0f, mover.yRotation, mover.stabilityTiltZ);
    pivot->SetLocalRotation(Slerp(pivot->LocalRotation(), target, 20.0f * dt));
  }
}

}  // namespace gv
