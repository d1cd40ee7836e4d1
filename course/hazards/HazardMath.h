#pragma once

#include "core/math/Bounds.h"
#include "core/scene/Node.h"
#include "course/RunContext.h"

namespace gv {

/// Progress of a distance-driven hazard: playerOffset + (z of the hazard's parent - z of the
/// skater), world units. It shrinks as the skater approaches and is 0 when the skater stands at the
/// parent's z + playerOffset.
float HazardDistance(const Node& hazard, float playerOffset, const CourseSkater& skater);

/// Shoves the skater along x out of a hazard box that overlaps it (strictly, on all three axes),
/// so that the facing sides meet. `hazard` is the hazard's box where it stands after this step's
/// move.
void PushSkaterSideways(CourseSkater& skater, const Bounds& hazard);

/// Clamps a distance progress into one authored cycle and counts it from the cycle's end
/// (fromEnd) or backwards from its start.
float ClampToCycle(float progress, float cycleLength, bool fromEnd);

}  // namespace gv
