#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/common/GameApp.h"
#include "app/common/MenuAutoplay.h"
#include "app/sim/TileTally.h"
#include "core/device/Clock.h"
#include "course/streaming/EnvironmentController.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/SettingsData.h"
#include "progression/DailyRideController.h"
#include "run/control/GameplayController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {
namespace {

constexpr double kFrame = 1.0 / 60.0;

/// What sets one player's game apart from another's.
struct Player {
  uint64_t seed;  ///< the device's own random draws (menus, missions, the daily challenge)
  CivilTime utc;
  int coins;
  int gamesPlayed;
  int menuSeconds;  ///< how long the player idles on the run tab before the daily ride
};

/// The shipped game of one player, played from launch to the run tab; the daily button is
/// pressed there and the tiles the course lays are noted while the autoplay bot rides.
std::vector<std::string> DailyTiles(const Player& player) {
  GameAppConfig config;
  config.seed = player.seed;
  config.clock = std::make_unique<ManualClock>(player.utc.ToTicks());
  config.dressCourse = false;
  config.houseAds.reset();
  GameApp app(std::move(config));
  Engine& engine = app.GetEngine();
  app.EnableAutoplay();
  app.LoadScene();
  SettingsData& settings = *SettingsData::Shared();
  DB::BatchSave(settings, [&] { settings.ShouldVerifyAnalyticsForNewUser.SetValue(false); });
  GameData& data = *GameData::Shared();
  DB::BatchSave(data, [&] {
    data.NewUser.SetValue(false);
    data.CoinAmount.SetValue(player.coins);
    data.GamesPlayed.SetValue(player.gamesPlayed);
  });
  const auto runTab = [&] { return engine.GetScene().FindFirst<RunTabMenuViewController>(true); };
  for (int frame = 0; frame < 600 && !(runTab() && runTab()->IsHierarchyOpen()); ++frame) engine.RunFrame(kFrame);
  EXPECT_TRUE(runTab() && runTab()->IsHierarchyOpen()) << "the run tab never opened";
  for (int frame = 0; frame < player.menuSeconds * 60; ++frame) engine.RunFrame(kFrame);

  std::vector<std::string> tiles;
  GameplayController* run = GameplayController::Shared();
  EnvironmentController* course = run != nullptr ? run->Course() : nullptr;
  if (course == nullptr || runTab() == nullptr) {
    ADD_FAILURE() << "the scene has no run or no run tab";
    return tiles;
  }
  const auto token = course->TileCreated.Subscribe([&](EnvironmentTile& tile) { tiles.push_back(sim::TileTally::NameOf(tile)); });
  runTab()->Action_DailyRide();
  EXPECT_TRUE(DailyRideController::Shared().IsRiding());
  // The bot rides a while of course, so tiles are laid during the ride too.
  for (int frame = 0; frame < 30 * 60; ++frame) engine.RunFrame(kFrame);
  course->TileCreated.Unsubscribe(token);
  return tiles;
}

// Two players on different devices, with different saves and different histories on them, lay the
// same daily course on the same UTC day, tile for tile; the next day's is another.
TEST(DailyRideFlowTest, TwoPlayersLayTheSameCourseOnTheSameDayAndAnotherTheNextDay) {
  const std::vector<std::string> first = DailyTiles({1, {2026, 12, 25, 6, 10, 0}, 0, 0, 0});
  const std::vector<std::string> second = DailyTiles({977, {2026, 12, 25, 22, 45, 0}, 48210, 37, 3});
  const std::vector<std::string> nextDay = DailyTiles({1, {2026, 12, 26, 6, 10, 0}, 0, 0, 0});
  ASSERT_GE(first.size(), 6u) << "too few tiles laid to compare";
  EXPECT_EQ(first, second);
  EXPECT_NE(first, nextDay);
}

}  // namespace
}  // namespace gv
