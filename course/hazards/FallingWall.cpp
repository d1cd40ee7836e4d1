/*
 * Sets a wall's tilt from the skater's distance alone, keeping no state between steps, so the wall
 * rises again if that distance grows.
 */
#include "course/hazards/FallingWall.h"

#include "core/math/MathUtil.h"
#include "course/hazards/HazardMath.h"

namespace gv {

// At distance -2.5 the ratio is 0.5, giving 45 degrees.
float FallingWall::TiltDegrees(float distance) { return Clamp01(-distance / kFallDistance) * 90.0f; }

void FallingWall::OnFixedStep() {
  RunContext& run = RunContext::Shared();
  const CourseSkater* skater = run.MainSkater();
  if (run.IsPaused() || skater == nullptr || skater->HasLost()) return;
  const float tilt = TiltDegrees(HazardDistance(GetNode(), playerOffset, *skater));
  GetNode().SetLocalRotation(Quat::Euler(tilt, 0.0f, 0.0f));
}

}  // namespace gv
