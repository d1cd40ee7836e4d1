#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events/Event.h"
#include "core/scene/Refs.h"

namespace gv {
class EnvironmentController;
class EnvironmentTile;
class Player;
}  // namespace gv

namespace gv::sim {

/// Which tiles the course chose over a simulated run, and where the skater crashed. Each tile is
/// written "tile:block" (the tile's template without its folder, the root name of the obstacle
/// block copied into it), so a script can measure how soon a tile, or a tile with the same block,
/// comes back. The start and revive tiles, and the fresh copies a revive or headstart lays of the
/// tiles it rebuilds, are not choices of the course and are left out.
class TileTally {
 public:
  TileTally(EnvironmentController* course, Player* skater);
  ~TileTally();
  TileTally(const TileTally&) = delete;
  TileTally& operator=(const TileTally&) = delete;

  /// A rebuild lays all its tiles inside one step, so the next step's tiles are the course's own
  /// choice again (a choice in the rebuild's own step is left out with it: one sample, rarely).
  void AfterStep() { rebuilding_ = false; }

  /// {"tiles": ["tile:block", ...] in the order laid,
  ///  "crashTiles": ["tile:block z=52 x=-3.1", ...] the tile under each crash, where in it}
  nlohmann::ordered_json Summary() const;

  /// "tile:block" of a laid tile.
  static std::string NameOf(const EnvironmentTile& tile);

 private:
  void Laid(EnvironmentTile& tile);
  void Crashed();

  CompRef<EnvironmentController> course_;
  CompRef<Player> skater_;
  EventToken tileToken_ = 0;
  EventToken lostToken_ = 0;
  bool rebuilding_ = false;
  std::vector<std::string> tiles_;
  std::vector<std::string> crashTiles_;
};

}  // namespace gv::sim
