/*
 * Turns the node each frame by a step taken from the frame time, rebuilding the quaternion only
 * when that step changes.
 */
#include "course/scenery/Rotation.h"

#include "core/scene/Node.h"
#include "core/time/Time.h"
#include "course/RunContext.h"

namespace gv {

void Rotation::OnFrame() {
  RunContext& run = RunContext::Shared();
  float scale = 1.0f;
  // With useTimeScale off, the node goes on spinning while the run is paused.
  if (useTimeScale) scale = run.IsPaused() ? 0.0f : run.GameTimeScale();
  const Vec3 degrees = rotationSpeed * (Time::Shared().DeltaTime() * scale);
  if (degrees != turnDegrees_) {
    turnDegrees_ = degrees;
    turn_ = Quat::Euler(degrees);
  }
  Node& node = GetNode();
  if (local) {
    node.SetLocalRotation(turn_ * node.LocalRotation());
  } else {
    node.SetWorldRotation(turn_ * node.WorldRotation());
  }
}

}  // namespace gv
