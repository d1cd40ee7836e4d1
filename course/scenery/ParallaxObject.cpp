/*
 * Moves the node along its parent's z in each unpaused frame; without a main skater only
 * speedConstant drives it.
 */
#include "course/scenery/ParallaxObject.h"

#include "core/scene/Node.h"
#include "core/time/Time.h"
#include "course/RunContext.h"

namespace gv {

void ParallaxObject::OnFrame() {
  RunContext& run = RunContext::Shared();
  if (run.IsPaused()) return;
  const CourseSkater* skater = run.MainSkater();
  const float forward = skater != nullptr ? skater->Velocity().z : 0.0f;
  Vec3 p = GetNode().LocalPosition();
  p.z += (forward * speed + speedConstant) * Time::Shared().DeltaTime();
  const float span = maxZ - minZ;
  // Adding the span instead of snapping to the far end keeps the overshoot: in a range of 0 to
  // 100, -3 becomes 97.
  if (p.z < minZ) p.z += span;
  if (p.z > maxZ) p.z -= span;
  GetNode().SetLocalPosition(p);
}

}  // namespace gv
