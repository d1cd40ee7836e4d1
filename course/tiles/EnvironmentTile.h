#pragma once

#include <vector>

#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TemplateRef.h"
#include "core/templates/TunedRanges.h"
#include "course/tiles/CPUCheckpoint.h"
#include "course/tiles/CPUCommandMarker.h"
#include "course/tiles/CPUMarker.h"
#include "course/tiles/ObstacleDifficultyModifier.h"
#include "course/tiles/ObstacleVariant.h"

namespace gv {

/// One laid stretch of course. The rival lists and the pickup groups are derived when the tile is
/// authored; innerPrefabs, modifiers, variants and length are authored by hand.
class EnvironmentTile final : public ComponentOf<EnvironmentTile> {
 public:
  static constexpr std::string_view kTypeName = "EnvironmentTile";
  static const FieldTable<EnvironmentTile>& Fields() {
    static const FieldTable<EnvironmentTile> table{
        Field("length", &EnvironmentTile::length, kLengthRange),
        Field("cpuCheckpoints", &EnvironmentTile::cpuCheckpoints),
        Field("cpuMarkers", &EnvironmentTile::cpuMarkers),
        Field("cpuCommands", &EnvironmentTile::cpuCommands),
        Field("innerPrefabs", &EnvironmentTile::innerPrefabs),
        Field("modifiers", &EnvironmentTile::modifiers),
        Field("variants", &EnvironmentTile::variants),
        Field("powerups", &EnvironmentTile::powerups),
        Field("dailyChallenge", &EnvironmentTile::dailyChallenge),
        Field("coinLines", &EnvironmentTile::coinLines),
    };
    return table;
  }

  float length = 0.0f;  ///< extent along z from the origin; the next tile starts at origin + length
  std::vector<CompRef<CPUCheckpoint>> cpuCheckpoints;  ///< ascending local z
  std::vector<CompRef<CPUMarker>> cpuMarkers;
  std::vector<CompRef<CPUCommandMarker>> cpuCommands;
  std::vector<TemplateRef> innerPrefabs;  ///< obstacle-block templates; one is copied per laid tile
  std::vector<ObstacleDifficultyModifier> modifiers;  ///< applied in list order
  std::vector<CompRef<ObstacleVariant>> variants;     ///< holders of the tile itself
  std::vector<NodeRef> powerups;        ///< powerup holders ("_Powerups_" children)
  std::vector<NodeRef> dailyChallenge;  ///< daily-challenge holders ("_Daily_" children)
  std::vector<NodeRef> coinLines;       ///< coin-line holders ("_Coins_" children)
  TemplateRef source;                   ///< the template this tile was copied from

  /// Decides by spacing which powerup and daily holders carry a pickup, then fills the coin lines.
  /// Called once the tile is placed and its variants are loaded.
  void LoadPowerups();


 private:
  /// Spawns at each holder that lies beyond mark + spacing (moving the mark there) and hides the
  /// others.
  static void SpawnSpaced(const std::vector<NodeRef>& holders, float& mark, float spacing);
};

}  // namespace gv
