/*
 * Derives the whole turn from one progress value each frame and applies it to the rotation saved
 * by OnStart, so rounding errors do not pile up in the node.
 */
#include "course/hazards/RotatingObstacle.h"

#include "core/time/Time.h"
#include "course/hazards/HazardMath.h"

namespace gv {

void RotatingObstacle::OnFrame() {
  RunContext& run = RunContext::Shared();
  if (run.IsPaused()) return;
  float progress = 0.0f;
  if (distanceBased) {
    const CourseSkater* skater = run.MainSkater();
    if (skater == nullptr) return;
    progress = HazardDistance(GetNode(), playerOffset, *skater);
    // With rotationLength 10, a distance of 4 becomes 6 if fixRotation is set, otherwise -4.
    if (stopOnArrival) progress = ClampToCycle(progress, rotationLength, fixRotation);
  } else {
    t += Time::Shared().DeltaTime() * run.GameTimeScale();
    progress = t;
  }
  GetNode().SetLocalRotation(Quat::Euler(rotationVector * progress) * startRotation);
}

}  // namespace gv
