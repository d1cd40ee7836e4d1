#pragma once

#include "core/engine/Engine.h"

namespace gv::bench {

/// Fills the scene with what the camera sees of a course at full length: 15 tiles of 20 units (the last beyond the far
/// clip) with floors, kerbs, fences, coin lines, hazards, rails, ramps, pipes, trees, lamps and distant scenery (about
/// 3,000 drawers), a sun, fog, two cameras, a shadow, an aim circle and three particle systems. Returns the number of
/// mesh drawers made.
size_t BuildCourseWindow(Engine& engine);

}  // namespace gv::bench
