#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/backends/SqlitePreferences.h"
#include "core/engine/Engine.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "progression/CatalogueShop.h"
#include "progression/DailyChallengeController.h"
#include "progression/MissionsController.h"

namespace gv {
namespace {

constexpr int64_t kHour = 3600 * kTicksPerSecond;
constexpr int64_t kLaunchTicks = 639'091'620'000'000'000;  // 2026-03-15 09:00:00 UTC

std::string FreshStorePath() {
  const auto dir = std::filesystem::temp_directory_path() / ("gv_progression_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "relaunch.db";
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  return path.string();
}

/// One launch of the game on a store file, at a moment and a local offset.
std::unique_ptr<Engine> Launch(const std::string& path, int64_t utcTicks, int64_t offsetSeconds) {
  EngineConfig config;
  config.preferences = std::make_unique<SqlitePreferences>(path);
  config.clock = std::make_unique<ManualClock>(utcTicks, offsetSeconds);
  auto engine = std::make_unique<Engine>(std::move(config));
  MissionsController::Shared().Initialize();
  DailyChallengeController::Shared().Initialize();
  return engine;
}

TEST(ProgressionRelaunchTest, ProgressSurvivesARelaunchInAnotherTimeZone) {
  const std::string path = FreshStorePath();
  {
    EngineConfig config;
    config.preferences = std::make_unique<SqlitePreferences>(path);
    const Engine seeding(std::move(config));
    GameData& data = *GameData::Shared();
    DB::BatchSave(data, [&] {
      data.MissionsData.SetValue("0", "14|2|50|0");
      data.MissionsData.SetValue("1", "12|2|5000|0");
      data.MissionsData.SetValue("2", "2|1|10000|0");
    });
  }
  {
    const auto engine = Launch(path, kLaunchTicks, 3600);
    MissionsController& missions = MissionsController::Shared();
    missions.ReportCoinCollect(50);
    missions.ReportDistance(1200);
    missions.ReportDistancePoints(8000);
    for (int i = 0; i < 4; ++i) DailyChallengeController::Shared().ReportFoodItemCollected();
    CatalogueShop::BuySkater(SkaterType::Cat);
    missions.ReportGameEnded();
  }
  const auto engine = Launch(path, kLaunchTicks + 30 * kHour, -7 * 3600);
  MissionsController& missions = MissionsController::Shared();
  EXPECT_TRUE(missions.IsMissionComplete(0));
  EXPECT_EQ(missions.GetMission(1)->progress, 1200);
  EXPECT_EQ(missions.GetMission(2)->progress, 0);
  EXPECT_EQ(CatalogueShop::SelectedSkater(), SkaterType::Cat);

  DailyChallengeController& challenge = DailyChallengeController::Shared();
  EXPECT_EQ(challenge.StartTimeUtcTicks(), kLaunchTicks);
  EXPECT_EQ(challenge.GetChallengeProgress(), "4/10");
  ASSERT_TRUE(challenge.ShouldMoveToNextChallenge());
  challenge.MoveToNextChallenge();
  EXPECT_EQ(challenge.StartTimeUtcTicks(), kLaunchTicks + 24 * kHour);
  EXPECT_EQ(challenge.GetChallengeTimeLeft(), "18h 0m");

  EXPECT_EQ(missions.CashInMission(0), 200);
  EXPECT_EQ(GameData::Shared()->CoinAmount.Value(), 200);
  EXPECT_EQ(GameData::Shared()->MissionTypeLevels.GetValue("14"), 1);
}

}  // namespace
}  // namespace gv
