/*
 * Two event subscriptions feed two lists of strings: one for tiles laid, one for the tile under
 * each crash. A flag shared with AfterStep() mutes the first list while a rebuild lays its tiles.
 * Summary() copies both lists into ordered JSON and can be called at any point.
 */
#include "app/sim/TileTally.h"

#include <cstdio>

#include "course/streaming/EnvironmentController.h"
#include "course/tiles/EnvironmentTile.h"
#include "course/tiles/ObstacleBlock.h"
#include "run/skater/Player.h"

namespace gv::sim {

namespace {

// "a/b/Ramp" gives "Ramp"; a name with no slash comes back whole.
std::string WithoutFolder(const std::string& templateName) {
  const size_t slash = templateName.rfind('/');
  return slash == std::string::npos ? templateName : templateName.substr(slash + 1);
}

}  // namespace

TileTally::TileTally(EnvironmentController* course, Player* skater) : course_(course), skater_(skater) {
  if (course != nullptr) tileToken_ = course->TileCreated.Subscribe([this](EnvironmentTile& tile) { Laid(tile); });
  if (skater != nullptr) lostToken_ = skater->PlayerLost.Subscribe([this] { Crashed(); });
}

TileTally::~TileTally() {
  // The handlers capture this, so they must not outlive the tally.
  if (EnvironmentController* course = course_.Get()) course->TileCreated.Unsubscribe(tileToken_);
  if (Player* skater = skater_.Get()) skater->PlayerLost.Unsubscribe(lostToken_);
}

std::string TileTally::NameOf(const EnvironmentTile& tile) {
  const ObstacleBlock* block = tile.GetNode().GetComponentInChildren<ObstacleBlock>();
  return WithoutFolder(tile.source.name) + ":" + (block != nullptr ? block->GetNode().Name() : "");
}

void TileTally::Laid(EnvironmentTile& tile) {
  const Environment& environment = course_->currentEnvironment;
  // Set before the test below, so the revive tile itself is skipped along with what follows it.
  if (tile.source.name == environment.reviveTile.name) rebuilding_ = true;
  if (rebuilding_ || tile.source.name == environment.startTile.name) return;
  tiles_.push_back(NameOf(tile));
}

void TileTally::Crashed() {
  const EnvironmentController* course = course_.Get();
  if (course == nullptr) return;
  // The skater stays near z = 0: the tile under it is the one spanning that z.
  for (const CompRef<EnvironmentTile>& ref : course->activeTiles) {
    const EnvironmentTile* tile = ref.Get();
    if (tile == nullptr) continue;
    const float z = tile->GetNode().LocalPosition().z;
    // The range is half open, so of two adjoining tiles only one matches. At z = -52 with length
    // 60 the tile ends at 8 and is taken; with length 52 it ends at 0 and is not.
    if (z <= 0.0f && z + tile->length > 0.0f) {
      const Player* skater = skater_.Get();
      const float x = skater != nullptr ? skater->GetNode().WorldPosition().x : 0.0f;
      char where[48];
      std::snprintf(where, sizeof where, " z=%.0f x=%.1f", static_cast<double>(-z), static_cast<double>(x));
      crashTiles_.push_back(NameOf(*tile) + where);
      return;
    }
  }
}

nlohmann::ordered_json TileTally::Summary() const {
  nlohmann::ordered_json out;
  out["tiles"] = tiles_;
  out["crashTiles"] = crashTiles_;
  return out;
}

}  // namespace gv::sim
