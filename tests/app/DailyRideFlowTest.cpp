#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/common/GameApp.h"
#include "app/common/MenuAutoplay.h"
#include "app/sim/TileTally.h"
#include "core/device/Clock.h"
#include "core/log/DevLog.h"
#include "core/prefs/Preferences.h"
#include "course/streaming/EnvironmentController.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/SettingsData.h"
#include "progression/DailyRideController.h"
#include "run/control/GameplayController.h"
#include "run/ghost/GhostRider.h"
#include "run/ghost/GhostTrack.h"
#include "ui/screens/gameend/GameEndMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {
namespace {

constexpr double kFrame = 1.0 / 60.0;

/// What sets one player's game apart from another's.
struct Rider {
  uint64_t seed = 1;  ///< the device's own random draws (menus, missions, the daily challenge)
  CivilTime utc{2026, 12, 25, 6, 10, 0};
  int coins = 0;
  int gamesPlayed = 0;
  int menuSeconds = 0;  ///< how long the player idles on the run tab before the daily ride
};

/// The shipped game of one player on the run tab, the autoplay bot riding every run.
class DailyGame {
 public:
  explicit DailyGame(const Rider& player) {
    GameAppConfig config;
    config.seed = player.seed;
    config.clock = std::make_unique<ManualClock>(player.utc.ToTicks());
    config.dressCourse = false;
    config.houseAds.reset();
    app = std::make_unique<GameApp>(std::move(config));
    engine = &app->GetEngine();
    app->EnableAutoplay();
    app->LoadScene();
    SettingsData& settings = *SettingsData::Shared();
    DB::BatchSave(settings, [&] { settings.ShouldVerifyAnalyticsForNewUser.SetValue(false); });
    GameData& data = *GameData::Shared();
    DB::BatchSave(data, [&] {
      data.NewUser.SetValue(false);
      data.CoinAmount.SetValue(player.coins);
      data.GamesPlayed.SetValue(player.gamesPlayed);
    });
    FramesUntil([&] { return RunTab()->IsHierarchyOpen(); });
    Seconds(player.menuSeconds);
  }

  RunTabMenuViewController* RunTab() const { return engine->GetScene().FindFirst<RunTabMenuViewController>(true); }
  void Seconds(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) engine->RunFrame(kFrame);
  }
  /// Runs frames until `done` holds (at most a minute of them); false when it never did.
  template <typename Done>
  bool FramesUntil(Done done) {
    for (int frame = 0; frame < 3600; ++frame) {
      if (done()) return true;
      engine->RunFrame(kFrame);
    }
    return done();
  }
  /// Starts a ride from the run tab (`start`), rides it for `seconds`, then crashes it, lets the
  /// revive offer run out and goes home from the run-end screen. Returns the ride's score.
  template <typename Start>
  int RideAndGoHome(Start start, double seconds) {
    start();
    Seconds(seconds);
    GameplayController& run = *GameplayController::Shared();
    run.player->Lose(SkaterDriver::kLoseCrash);
    const auto* gameEnd = engine->GetScene().FindFirst<GameEndMenuViewController>(true);
    EXPECT_TRUE(FramesUntil([&] { return gameEnd->IsHierarchyOpen(); })) << "the run-end screen never opened";
    const int score = run.player->points.score;
    engine->GetScene().FindFirst<GameEndMenuViewController>(true)->Action_Quit();
    EXPECT_TRUE(FramesUntil([&] { return RunTab()->IsHierarchyOpen(); })) << "the run tab never came back";
    return score;
  }

  std::unique_ptr<GameApp> app;
  Engine* engine = nullptr;
};

/// The daily button pressed on the run tab of `player`'s game, and the tiles the course lays
/// while the bot rides.
std::vector<std::string> DailyTiles(const Rider& player) {
  DailyGame game(player);
  std::vector<std::string> tiles;
  GameplayController* run = GameplayController::Shared();
  EnvironmentController* course = run != nullptr ? run->Course() : nullptr;
  if (course == nullptr || game.RunTab() == nullptr) {
    ADD_FAILURE() << "the scene has no run or no run tab";
    return tiles;
  }
  const auto token = course->TileCreated.Subscribe([&](EnvironmentTile& tile) { tiles.push_back(sim::TileTally::NameOf(tile)); });
  game.RunTab()->Action_DailyRide();
  EXPECT_TRUE(DailyRideController::Shared().IsRiding());
  game.Seconds(30);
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

// The day's first daily ride becomes the day's best with its recording and its ghost track; the
// next daily ride has that ghost beside it, a main run has none, and a stored ghost that cannot
// be read is a log line and a ride without a ghost.
TEST(DailyRideFlowTest, TheDaysBestRidesAgainAsTheGhostOfTheNextDailyRide) {
  DailyGame game(Rider{});
  DailyRideController& daily = DailyRideController::Shared();
  const auto dailyRide = [&] { game.RunTab()->Action_DailyRide(); };
  const int score = game.RideAndGoHome(dailyRide, 12.0);
  ASSERT_GT(score, 0);
  EXPECT_EQ(daily.TodaysBest(), score);
  ASSERT_TRUE(daily.TodaysBestRecording().has_value());
  const std::optional<std::vector<uint8_t>> stored = daily.TodaysBestGhost();
  ASSERT_TRUE(stored.has_value());
  std::string error;
  const std::optional<GhostTrack> track = GhostTrack::Decode(*stored, error);
  ASSERT_TRUE(track.has_value()) << error;
  EXPECT_GT(track->Size(), 300u) << "about a step a frame for the dozen seconds ridden";
  EXPECT_FALSE(GhostRider::Shared().IsRiding()) << "the ghost goes with the ride's end";

  game.RideAndGoHome([&] {
    dailyRide();
    EXPECT_TRUE(GhostRider::Shared().IsRiding());
    game.Seconds(2.0);
    EXPECT_GT(GhostRider::Shared().StepsRidden(), 60u) << "the ghost rides along";
  }, 0.0);

  game.RideAndGoHome([&] {
    game.RunTab()->isPlaying = true;
    game.Seconds(1.0);
    EXPECT_FALSE(GhostRider::Shared().IsRiding()) << "a main run has no ghost";
  }, 1.0);

  game.engine->Prefs().SetString(DailyRideController::kGhostKey, "2026-12-25:47564754ffff");
  DevLog::Clear();
  game.RunTab()->Action_DailyRide();
  EXPECT_FALSE(GhostRider::Shared().IsRiding());
  EXPECT_TRUE(DevLog::HasError("daily ride"));
  EXPECT_TRUE(DailyRideController::Shared().IsRiding()) << "the ride goes on without its ghost";
}

}  // namespace
}  // namespace gv
