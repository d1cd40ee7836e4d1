#pragma once

#include <cstdint>
#include <memory>

#include "app/common/GameApp.h"

namespace gv::bench {

/// The shipped game's course as the player sees it: the main scene set up as the front ends set it
/// up (dressed course templates, tuned look, run camera), a run started and ridden straight for
/// `seconds` of game time, so the whole window of tiles from minZ to maxZ is laid and dressed.
/// Returns null (logged) when the scene has no run.
std::unique_ptr<GameApp> RideDressedCourse(double seconds, uint64_t seed);

}  // namespace gv::bench
