/*
 * Shared arithmetic for the hazards: distance progress, the sideways push and the clamped cycle.
 */
#include "course/hazards/HazardMath.h"

#include "core/math/MathUtil.h"

namespace gv {

float HazardDistance(const Node& hazard, float playerOffset, const CourseSkater& skater) {
  const Node* parent = hazard.Parent();
  // Measured from the parent, so the hazard's own movement does not feed back into its progress.
  const float parentZ = parent != nullptr ? parent->WorldPosition().z : 0.0f;
  return playerOffset + (parentZ - skater.Position().z);
}

void PushSkaterSideways(CourseSkater& skater, const Bounds& hazard) {
  const Bounds body = skater.CollisionBounds();
  if (!hazard.Intersects(body)) return;
  const float h = hazard.center.x;
  const float k = hazard.extents.x;
  const float p = body.center.x;
  const float e = body.extents.x;
  // With h 0, k 1, p 1.2 and e 0.5, the skater shifts by 1 - 0.7 = 0.3.
  if (h < skater.Position().x) {
    skater.MoveBodyX((h + k) - (p - e));
  } else {
    skater.MoveBodyX((h - k) - (p + e));
  }
}

float ClampToCycle(float progress, float cycleLength, bool fromEnd) {
  const float clamped = Clamp(progress, 0.0f, cycleLength);
  return fromEnd ? cycleLength - clamped : -clamped;
}

}  // namespace gv
