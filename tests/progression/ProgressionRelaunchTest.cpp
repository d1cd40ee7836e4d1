/*
 * Plays two launches of the game against one SQLite store file and checks what the second finds of
 * the first. A launch is an engine built on the file with a hand-set clock, after which the
 * mission and daily challenge controllers load their state from it. Each test first writes a save
 * inside its own scope, so that engine is gone before the next one opens the same file. One test
 * moves the clock and the local offset between launches; the other restores a save holding values
 * this version does not know and checks that they are written back as they were.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/backends/SqlitePreferences.h"
#include "core/engine/Engine.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "progression/CatalogueShop.h"
#include "progression/DailyChallengeController.h"
#include "progression/MissionsController.h"
#include "progression/StoredLocalTime.h"
#include "progression/UpgradeShop.h"

namespace gv {
namespace {

constexpr int64_t kLaunchTicks = 639'091'620'000'000'000;  // 2026-03-15 09:00:00 UTC

// The process id keeps test processes running side by side out of each other's store. Tests in one
// process share the path, so the old database is removed together with SQLite's write-ahead files:
// a leftover "-wal" could otherwise bring old rows into the new store. Removing a file that is not
// there is no error.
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
  // The engine takes over the store and the clock before the controllers initialise, since they
  // read saved progress and the current time. The caller holds the returned engine while it uses
  // the shared controllers, and fetches their references anew after a launch.
  auto engine = std::make_unique<Engine>(std::move(config));
  MissionsController::Shared().Initialize();
  DailyChallengeController::Shared().Initialize();
  return engine;
}

// The first launch is at 10:00 local time, the second 30 hours later at 08:00 local time on the
// next day, so a start time kept as bare local time would come back shifted by eight hours.
TEST(ProgressionRelaunchTest, ProgressSurvivesARelaunchInAnotherTimeZone) {
  const std::string path = FreshStorePath();
  {
    EngineConfig config;
    config.preferences = std::make_unique<SqlitePreferences>(path);
    const Engine seeding(std::move(config));
    GameData& data = *GameData::Shared();
    DB::BatchSave(data, [&] {
      // The third field is the target and the fourth the progress, so 50 coins complete mission 0,
      // while 1200 of 5000 leaves mission 1 under way.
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
    // Ending the run settles the missions: mission 1 keeps its 1200, while the 8000 of 10000
    // points in mission 2 fall back to 0 because they had to be reached in one run.
    missions.ReportGameEnded();
  }
  const auto engine = Launch(path, kLaunchTicks + 30 * kTicksPerHour, -7 * 3600);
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
  // The next challenge starts 24 hours after the first one's start, not at the moment of the move.
  // It ends at hour 48, and at hour 30 that leaves 18 hours.
  EXPECT_EQ(challenge.StartTimeUtcTicks(), kLaunchTicks + 24 * kTicksPerHour);
  EXPECT_EQ(challenge.GetChallengeTimeLeft(), "18h 0m");

  EXPECT_EQ(missions.CashInMission(0), 200);
  EXPECT_EQ(GameData::Shared()->CoinAmount.Value(), 200);
  EXPECT_EQ(GameData::Shared()->MissionTypeLevels.GetValue("14"), 1);
}

TEST(ProgressionRelaunchTest, ANewerVersionsSaveComesBackUnchangedWhereThePlayerChangedNothing) {
  // A newer version's save: skater 12 and board 45 it sells, a mission kind 21 and its level, a
  // grab upgrade beyond this version's price list, a seventh food kind for the daily challenge.
  const std::string path = FreshStorePath();
  std::map<std::string, std::string> newer = {
      {"SelectedCharacter", "12"},
      {"SelectedBoard", "45"},
      {"CharacterPurchaseStates", "0|1|12|1"},
      {"BoardPurchaseStates", "0|1|45|1|7|1"},
      {"UpgradeGrabTrickValues", "45|3"},
      {"MissionsData", "0[21|2|900|5[1[14|2|50|0[2[12|2|5000|0"},
      {"MissionTypeLevels", "21|4|14|1"},
      {"UpgradeGrabTrick", "40"},
      {"DailyChallengeItemType", "6"},
  };
  {
    EngineConfig config;
    config.preferences = std::make_unique<SqlitePreferences>(path);
    const Engine restoring(std::move(config));
    // A start one hour before the launch keeps the restored challenge running, so the launch has
    // no cause to replace its kind or start time.
    newer["DailyChallengeStartTime"] = StoredLocalTime::ToText(kLaunchTicks - kTicksPerHour);
    std::string dataString = "_V_:2:DroneColour:5:";
    for (const auto& [key, value] : newer) dataString += key + ":" + value + ":";
    ASSERT_TRUE(GameData::Shared()->LoadFromDataString(dataString));
  }
  const auto engine = Launch(path, kLaunchTicks, 0);
  GameData& data = *GameData::Shared();
  // The run rides the first skater and board, and the choice stays as stored.
  EXPECT_EQ(CatalogueShop::SelectedSkater(), SkaterType::Default);
  EXPECT_EQ(CatalogueShop::SelectedBoard(), BoardType::B1);
  EXPECT_EQ(UpgradeShop::Buy(UpgradeKind::UpgradeGrabTrick).outcome, PurchaseResult::Outcome::AtMaximum);

  MissionsController& missions = MissionsController::Shared();
  // Coins advance the kind 14 mission from 0 to 5 and distance the kind 12 mission from 0 to 300.
  // The combo and the bail match neither, and the unknown kind 21 must keep its 5 through all the
  // reports.
  missions.ReportCoinCollect(5);
  missions.ReportDistance(300);
  missions.ReportCombo({.pointsWithMultiplier = 2000, .grindDistance = 30, .manualDistance = 0, .tricks = 4,
                        .grabDistance = 10});
  missions.ReportBail();
  missions.ReportGameEnded();
  ASSERT_EQ(CatalogueShop::BuySkater(SkaterType::Cat).outcome, PurchaseResult::Outcome::Bought);

  const StringDictionary saved = data.GetDictionaryFromString(data.GetDataString());
  const std::map<std::string, std::string> changedByThePlayer = {
      {"SelectedCharacter", "2"},
      {"CharacterPurchaseStates", "0|1|12|1|2|1"},
      {"MissionsData", "0[21|2|900|5[1[14|2|50|5[2[12|2|5000|300"},
  };
  // Keys the player did not touch must equal the restored text exactly. The purchase adds "2|1"
  // behind the unknown skater 12 instead of dropping it.
  for (const auto& [key, value] : newer) {
    const auto changed = changedByThePlayer.find(key);
    ASSERT_NE(saved.Find(key), nullptr) << key;
    EXPECT_EQ(*saved.Find(key), changed != changedByThePlayer.end() ? changed->second : value) << key;
  }
}

}  // namespace
}  // namespace gv
