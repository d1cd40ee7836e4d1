#pragma once

#include <string>
#include <vector>

#include "core/templates/TemplateRef.h"
#include "run/tuning/TuningEnums.h"

namespace gv {

/// One authored course theme.
struct Environment {
  WorldType type = WorldType::World1;
  TemplateRef startTile;               ///< first tile of a fresh course
  TemplateRef reviveTile;              ///< first tile after a revive and at a headstart
  int tilesBetweenSecondary = 4;       ///< regular tiles laid between two secondary tiles
  std::vector<TemplateRef> tiles;      ///< the regular tiles
  std::vector<TemplateRef> secondaryTiles;  ///< tiles laid once every tilesBetweenSecondary; may be empty
  std::vector<std::string> variations;      ///< alternative main textures of the course surface
};

/// Course limits: the window of laid tiles along z.
struct EnvironmentDataModule {
  float reviveStartZ = -30.0f;  ///< z at which the course restarts after a revive
  float minZ = -60.0f;          ///< a tile whose far end is behind this is removed; a fresh course starts here
  float maxZ = 360.0f;          ///< tiles are added while the course ends before this
  std::vector<Environment> environments;
};

}  // namespace gv
