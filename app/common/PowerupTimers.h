#pragma once

#include <array>
#include <utility>

#include "run/scoring/PlayerPoints.h"

namespace gv {

/// The seconds left of each powerup of a skater's points, under the names the reports use
/// (negative or zero: not running).
inline std::array<std::pair<const char*, float>, 5> PowerupTimers(const PlayerPoints& points) {
  return {{{"coinMagnet", points.coinMagnetTimeLeft},
           {"energyBoost", points.energyBoostTimeLeft},
           {"superJump", points.superJumpTimeLeft},
           {"scoreMultiplier", points.scoreMultiplierTimeLeft},
           {"shield", points.shieldTimeLeft}}};
}

}  // namespace gv
