#pragma once

#include "core/templates/TemplateRef.h"

namespace gv {

/// The computer rivals.
struct CPUPlayerDataModule {
  float startSpeed = 24.0f;          ///< a rival's forward speed at distance 0
  float maxSpeed = 48.0f;            ///< and at the player's maxSpeedDistance
  float acceleration = 8.0f;         ///< largest change of a rival's forward speed per second
  int maxCPUCount = 3;               ///< most rivals that may be ahead at once
  int cpuCounterDist = 40;           ///< a rival further along z than this counts against maxCPUCount
  float moveStartDistanceZ = 45.0f;  ///< an idle rival starts once its z is below this while the skater runs
  TemplateRef prefab;                ///< the rival template
};

}  // namespace gv
