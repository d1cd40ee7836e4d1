/*
 * Checks that what a run reports reaches the saved progression: an event sent through the shared
 * RunReport has to move the matching missions or the daily food count and leave the rest alone.
 * The fixture prepares the scene and installs ProgressionReport, then the tests write starting
 * state into the shared GameData, report, and read the result back from MissionsController or
 * GameData. The last test uses a bare Engine, to see what the report answers when nothing is
 * connected to it.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "ui/screens/ProgressionReport.h"
#include "core/engine/Engine.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "progression/MissionsController.h"
#include "run/control/RunReport.h"
#include "run/scoring/PointCombo.h"
#include "run/tuning/ConstantsController.h"

namespace gv {
namespace {

/// A fresh game with the progression connected to the run's report as the app's set-up does.
class ProgressionReportTest : public ::testing::Test {
 protected:
  ProgressionReportTest() {
    engine.GetScene().CreateNode("Constants").AddComponent<ConstantsController>();
    ProgressionReport::InstallShared();
  }

  /// Puts the three missions (mission texts) in their slots.
  static void SetMissions(const std::array<const char*, 3>& missions) {
    GameData& saved = *GameData::Shared();
    DB::BatchSave(saved, [&] {
      for (int slot = 0; slot < 3; ++slot) saved.MissionsData.SetValue(std::to_string(slot), missions[slot]);
    });
    // Has to follow the writes: Progress reads the controller's missions, not the saved texts.
    MissionsController::Shared().Initialize();
  }
  // Dereferences the mission unchecked, so call SetMissions first and keep the slot within 0 to 2.
  static int Progress(int slot) { return MissionsController::Shared().GetMission(slot)->progress; }

  Engine engine;
};

/// A combo of two kick flips and a grind of `grind` units beyond its start.
PointCombo TwoFlipsAndAGrind(float grind) {
  PointCombo combo;
  // The grind carries its starting amount plus `grind`, because a mission counts the part beyond
  // the start: with 12 passed in, the GrindDistance mission below moves by 12.
  combo.stack = {Trick{TrickType::KickFlip, 1.0f}, Trick{TrickType::KickFlip, 1.0f},
                 Trick{TrickType::Grind, StartAmountOf(TrickType::Grind) + grind}};
  return combo;
}

TEST_F(ProgressionReportTest, EveryReportOfTheRunCountsForTheMissionsOfItsKindAndNoOthers) {
  // Kinds: 1 Points, 3 GrindDistance, 7 Tricks, 11 Bail, 12 Travel, 14 Coins.
  const PointCombo combo = TwoFlipsAndAGrind(12.0f);
  struct Case {
    const char* what;
    // The number before the first bar is the mission's kind.
    std::array<const char*, 3> missions;
    std::function<void(RunReport&)> report;
    // Expected progress by slot, in the order of `missions`; the zeros matter as much as the
    // counts, since they catch a report that spills into another kind.
    std::array<int, 3> progress;
  };
  const Case cases[] = {
      {"distance", {"12|2|1000|0", "1|2|100000|0", "14|2|1000|0"}, [](RunReport& r) { r.ReportDistance(3); }, {3, 0, 0}},
      {"distance points", {"12|2|1000|0", "1|2|100000|0", "14|2|1000|0"},
       [](RunReport& r) { r.ReportDistancePoints(5); }, {0, 5, 0}},
      {"coins", {"12|2|1000|0", "1|2|100000|0", "14|2|1000|0"}, [](RunReport& r) { r.ReportCoinCollect(4); }, {0, 0, 4}},
      {"bail", {"11|2|1000|0", "12|2|1000|0", "14|2|1000|0"}, [](RunReport& r) { r.ReportBail(); }, {1, 0, 0}},
      {"combo", {"1|2|100000|0", "7|2|1000|0", "3|2|1000|0"}, [&](RunReport& r) { r.ReportCombo(combo); },
       {combo.GetPointsWithMultiplier(), 3, 12}},
  };
  for (const Case& c : cases) {
    // Set again for each case so that progress starts from zero: the distance case leaves 3 in
    // slot 0, where the next case expects 0.
    SetMissions(c.missions);
    c.report(RunReport::Shared());
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(Progress(slot), c.progress[slot]) << c.what << ", slot " << slot;
  }
}

TEST_F(ProgressionReportTest, FoodCountsUntilTheDailyTargetAndTheCourseLaysTheDaysFood) {
  GameData& saved = *GameData::Shared();
  DB::BatchSave(saved, [&] {
    // One short of the target of 2, so the first food below still counts and the second one is
    // refused without moving the progress.
    saved.CurrentDailyChallengeProgress.SetValue(1);
    saved.CurrentDailyChallengeTarget.SetValue(2);
    saved.CurrentDailyChallengeItemType.SetValue(3);
  });
  RunReport& report = RunReport::Shared();
  EXPECT_TRUE(report.ReportFoodItemCollected());
  EXPECT_FALSE(report.ReportFoodItemCollected()) << "the target is reached: the skater is paid a coin instead";
  EXPECT_EQ(saved.CurrentDailyChallengeProgress.Value(), 2);
  EXPECT_EQ(report.CurrentDailyItemType(), DailyChallengeItemType::Food3);
}

TEST(RunReportTest, ARunNobodyListensToCountsNoFoodAndLaysTheFirstFood) {
  // No ProgressionReport is installed on this engine, so the answers are the report's own
  // defaults: false for the food and Food0 for the type.
  Engine engine;
  EXPECT_FALSE(RunReport::Shared().ReportFoodItemCollected());
  EXPECT_EQ(RunReport::Shared().CurrentDailyItemType(), DailyChallengeItemType::Food0);
}

}  // namespace
}  // namespace gv
