/*
 * Places a hazard at an offset proportional to the skater's remaining distance, then pushes the
 * skater out of its box. Each step ends by storing the positions from which the next one measures
 * displacement and velocity, so OnStart has to set them first.
 */
#include "course/hazards/MovingObstacle.h"

#include "core/time/Time.h"
#include "course/hazards/HazardMath.h"

namespace gv {

void MovingObstacle::OnStart() {
  GetNode().SetLocalPosition(Vec3::Zero());
  startPosition = Vec3::Zero();
  lastPosition = GetNode().WorldPosition();
  lastLocalPosition = Vec3::Zero();
}

void MovingObstacle::OnFixedStep() {
  RunContext& run = RunContext::Shared();
  CourseSkater* skater = run.MainSkater();
  if (run.IsPaused() || skater == nullptr) return;
  Node& node = GetNode();
  const float step = Time::Shared().FixedDeltaTime();
  const bool lost = skater->HasLost();

  if (!lost) {
    const float distance = HazardDistance(node, playerOffset, *skater);
    // Without stopOnArrival, a negative distance carries the hazard through its resting place and
    // out the other side.
    const float d = stopOnArrival && distance <= 0.0f ? 0.0f : distance;
    node.SetLocalPosition(startPosition + movementVector * d);
  }
  deltaPosition = node.WorldPosition() - lastPosition;
  if (continueAfterPlayerStop) {
    if (lost) {
      node.SetLocalPosition(node.LocalPosition() + maxRecoredVelocity * step);
    } else {
      // Overwritten on each step until the loss, so the glide uses the last value: 0.1 units in
      // 0.02 s gives 5 per second.
      maxRecoredVelocity = (node.LocalPosition() - lastLocalPosition) / step;
    }
  }
  if (const BoxVolume* box = _c.Get(); box != nullptr && !lost) PushSkaterSideways(*skater, box->WorldBounds());
  lastPosition = node.WorldPosition();
  lastLocalPosition = node.LocalPosition();
}

}  // namespace gv
