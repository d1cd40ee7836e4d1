/*
 * Runs the three mission slots through drawing, counting, saving and replacement. Most tests plant
 * stored texts, load them with Initialize, send reports as a run would, then compare the missions
 * in memory with the stored texts. The two may differ on purpose: progress is saved when a mission
 * completes or a run ends, so a test has to know which side it is asking. Replacing a mission
 * raises the level of the old kind, and levels set the target and reward of later missions of that
 * kind.
 */
#include <gtest/gtest.h>

#include <set>

#include "progression/MissionsController.h"
#include "tests/progression/ProgressionFixture.h"

namespace gv {
namespace {

class MissionsControllerTest : public ProgressionTest {
 protected:
  MissionsController& Missions() { return MissionsController::Shared(); }

  /// Stores the three slots' texts and loads them.
  void StartWith(const std::string& slot0, const std::string& slot1, const std::string& slot2) {
    // The texts have to be stored before Initialize, which loads them over whatever the shared
    // controller held from earlier. Mission levels are left as they are.
    DB::BatchSave(Data(), [&] {
      Data().MissionsData.SetValue("0", slot0);
      Data().MissionsData.SetValue("1", slot1);
      Data().MissionsData.SetValue("2", slot2);
    });
    Missions().Initialize();
  }
  // A slot without stored text gives "(none)", which matches no mission text, so a missing save
  // fails as a readable mismatch.
  std::string Stored(int slot) { return Data().MissionsData.GetValue(std::to_string(slot)).value_or("(none)"); }
  // Returns a copy, so a value kept by a test does not follow later reports. The slot has to be 0
  // to 2 and loaded, because the result is dereferenced unchecked.
  Mission At(int slot) { return *Missions().GetMission(slot); }
};

TEST_F(MissionsControllerTest, FirstStartDrawsFromThirteenTwelveAndElevenKindsAndSavesAllThree) {
  // Every draw lands halfway: index 6 of 13, 6 of 12, 5 of 11 candidates in ascending order,
  // with Manual and ManualOneRun never among them.
  FixRandomWord(0x80000001u);
  Missions().Initialize();
  EXPECT_EQ(Stored(0), "8|2|2|0");    // TricksCombo
  EXPECT_EQ(Stored(1), "9|2|250|0");  // Grab
  EXPECT_EQ(Stored(2), "7|2|10|0");   // Tricks
  // Filling empty slots replaces nothing, so no kind's level goes up.
  EXPECT_EQ(Data().MissionTypeLevels.Value().Size(), 0u);

  FixRandomWord(0xFFFFFFFFu);  // always the last candidate
  // With no stored slots Initialize acts as on a first start, even though the controller still
  // holds missions.
  DB::BatchSave(Data(), [&] { Data().MissionsData.SetValue({}); });
  Missions().Initialize();
  EXPECT_EQ(Stored(0), "14|2|50|0");
  EXPECT_EQ(Stored(1), "13|1|1500|0");
  EXPECT_EQ(Stored(2), "12|2|5000|0");
}

TEST_F(MissionsControllerTest, NewMissionsNeverRepeatAHeldKindNorTheManualKinds) {
  Missions().Initialize();
  std::set<int> firstSlotKinds;
  // The rounds take the slots in turn, so slot 0 is redrawn 100 times, and each of the 13 kinds
  // that can be drawn has to turn up there at least once.
  for (int round = 0; round < 300; ++round) {
    Missions().MoveToNextMission(round % 3);
    std::set<int> held;
    for (int slot = 0; slot < 3; ++slot) held.insert(static_cast<int>(At(slot).type));
    EXPECT_EQ(held.size(), 3u);
    EXPECT_FALSE(held.count(5) || held.count(6));
    firstSlotKinds.insert(static_cast<int>(At(0).type));
  }
  EXPECT_EQ(firstSlotKinds.size(), 13u);
}

TEST_F(MissionsControllerTest, ReplacementExcludesTheKindItReplaces) {
  FixRandomWord(1);  // always the first candidate
  StartWith("0|2|3000|0", "1|2|25000|0", "2|1|10000|0");
  // With 0, 1 and 2 held, the first candidate is 3. If the replaced kind were allowed back, the
  // draw would return Combo and the player would get the same mission again.
  Missions().MoveToNextMission(0);
  EXPECT_EQ(At(0).type, MissionType::GrindDistance);
}

TEST_F(MissionsControllerTest, ComboCountsOnlyACombosThatReachesTheTargetAlone) {
  StartWith("0|2|3000|0", "1|2|25000|0", "8|2|3|0");
  // One point short of 3000 and one trick short of 3. Neither mission gathers progress over
  // several combos, so nothing of this one is kept.
  Missions().ReportCombo({2999, 0, 0, 2, 0});
  EXPECT_EQ(At(0).progress, 0);
  EXPECT_EQ(At(2).progress, 0);
  EXPECT_EQ(Stored(0), "0|2|3000|0");

  Missions().ReportCombo({3000, 0, 0, 4, 0});
  EXPECT_EQ(At(0).progress, 3000);
  EXPECT_TRUE(Missions().IsMissionComplete(0));
  EXPECT_EQ(Stored(0), "0|2|3000|3000");  // saved on completion
  // The combo's full count is stored, 4 tricks against a target of 3, not cut to the target.
  EXPECT_EQ(Stored(2), "8|2|3|4");
  // Points counts every combo's points, and distance points too, but is saved only at run end.
  Missions().ReportDistancePoints(120);
  // That makes 6119 in memory while the stored text still says 0; the completions above saved
  // their own slots and not this one.
  EXPECT_EQ(At(1).progress, 2999 + 3000 + 120);
  EXPECT_EQ(Stored(1), "1|2|25000|0");
}

TEST_F(MissionsControllerTest, EachKindCountsItsOwnPartOfTheReports) {
  struct Case {
    const char* text;
    int progressAfterReports;
  };
  // Reports: combo of 500 points with grind 11, manual 12, 3 tricks, grab 14; distance 20;
  // distance points 30; coins 2 and 5; one bail.
  const Case cases[] = {
      {"1|2|99999|0", 530}, {"2|1|99999|0", 530}, {"3|2|99999|0", 11}, {"4|1|99999|0", 11},  {"5|2|99999|0", 12},
      {"6|1|99999|0", 12},  {"7|2|99999|0", 3},   {"9|2|99999|0", 14}, {"10|1|99999|0", 14}, {"11|2|99999|0", 1},
      {"12|2|99999|0", 20}, {"13|1|99999|0", 20}, {"14|2|99999|0", 7},
  };
  for (const Case& c : cases) {
    // The high targets keep the missions open through all reports. Slots 1 and 2 hold the two
    // kinds that need one combo to reach the target, so 500 points and 3 tricks must leave both at
    // 0.
    StartWith(c.text, "0|2|99999|0", "8|2|99|0");
    Missions().ReportCombo({500, 11, 12, 3, 14});
    Missions().ReportDistance(20);
    Missions().ReportDistancePoints(30);
    Missions().ReportCoinCollect(2);
    Missions().ReportCoinCollect(5);
    Missions().ReportBail();
    EXPECT_EQ(At(0).progress, c.progressAfterReports) << c.text;
    EXPECT_EQ(At(1).progress, 0) << c.text;
    EXPECT_EQ(At(2).progress, 0) << c.text;
  }
}

TEST_F(MissionsControllerTest, ProgressMayPassTheTargetAndACompleteMissionCountsNoMore) {
  StartWith("12|2|5000|4990", "11|2|1|0", "14|2|50|0");
  // 4990 + 13 passes the target by 3, and the surplus stays in the stored text. Only the shown
  // fraction is capped at 1.
  Missions().ReportDistance(13);
  EXPECT_EQ(At(0).progress, 5003);
  EXPECT_FLOAT_EQ(Missions().GetMissionProgress(0), 1.0f);
  Missions().ReportDistance(50);
  EXPECT_EQ(At(0).progress, 5003);
  EXPECT_EQ(Stored(0), "12|2|5000|5003");
  Missions().ReportCoinCollect(10);
  // 10 of 50 coins is 0.2, so an open mission reports its true share.
  EXPECT_FLOAT_EQ(Missions().GetMissionProgress(2), 0.2f);
}

TEST_F(MissionsControllerTest, RunEndDropsUnfinishedSingleRunProgressAndStoresTheRest) {
  StartWith("2|1|10000|0", "13|1|1500|0", "12|2|5000|0");
  // 9000 of 10000 points stays short, so the end of the run has something to discard.
  Missions().ReportDistancePoints(9000);
  Missions().ReportDistance(1600);  // TravelOneRun completes, Travel counts along
  Missions().ReportGameEnded();
  EXPECT_EQ(At(0).progress, 0);
  EXPECT_EQ(Stored(0), "2|1|10000|0");
  EXPECT_EQ(At(1).progress, 1600);
  EXPECT_EQ(Stored(1), "13|1|1500|1600");
  EXPECT_EQ(Stored(2), "12|2|5000|1600");

  Missions().ReportDistancePoints(10000);
  // This run reaches the target, and a completed single-run mission keeps its progress past the
  // end of the run; otherwise it could not be cashed in afterwards.
  Missions().ReportGameEnded();
  EXPECT_TRUE(Missions().IsMissionComplete(0));
  EXPECT_EQ(Stored(0), "2|1|10000|10000");
  Missions().Initialize();  // the next launch reads the same state
  EXPECT_TRUE(Missions().IsMissionComplete(0));
  EXPECT_EQ(At(2).progress, 1600);
}

TEST_F(MissionsControllerTest, CashingInCoinsPaysAtTheOldLevelAndRaisesIt) {
  FixRandomWord(0xFFFFFFFFu);
  StartWith("14|2|50|50", "0|2|3000|0", "1|2|25000|0");
  EXPECT_EQ(Missions().CashInMission(1), 0);  // not complete: nothing happens
  // Level 0 pays 200, and only then does the level of Coins become 1; raising it first would pay
  // 225. The last candidate is now 13, since the replaced Coins cannot come straight back.
  EXPECT_EQ(Missions().CashInMission(0), 200);
  EXPECT_EQ(Data().CoinAmount.Value(), 200);
  EXPECT_EQ(Data().MissionTypeLevels.GetValue("14"), 1);
  EXPECT_EQ(Stored(0), "13|1|1500|0");

  // Replacing another slot now draws Coins again (the last free kind), at level 1.
  Missions().MoveToNextMission(1);
  // The target of 60 comes from the level raised by the cash-in; at level 0 it was 50.
  EXPECT_EQ(Stored(1), "14|2|60|0");
  EXPECT_EQ(Missions().GetCoinRewardForMission(1), 225);
  EXPECT_EQ(Data().MissionTypeLevels.GetValue("0"), 1);  // the skipped Combo
  EXPECT_EQ(Data().CoinAmount.Value(), 200);
}

TEST_F(MissionsControllerTest, SkippingPaysNothingAndStillRaisesTheLevel) {
  StartWith("11|2|1|0", "0|2|3000|0", "1|2|25000|0");
  // Planted after loading and still counted from, since the skip raises 4 to 5.
  DB::BatchSave(Data(), [&] { Data().MissionTypeLevels.SetValue("11", 4); });
  Missions().MoveToNextMission(0);
  EXPECT_EQ(Data().MissionTypeLevels.GetValue("11"), 5);
  EXPECT_EQ(Data().CoinAmount.Value(), 0);
  EXPECT_NE(At(0).type, MissionType::Bail);
  EXPECT_EQ(At(0).progress, 0);
}

TEST_F(MissionsControllerTest, DamagedSlotsAreReplacedByFreshSavedMissions) {
  for (const char* damaged : {"14|2|fifty|0", "3|2", "", "14|2|99999999999|0"}) {
    DevLog::Clear();
    // The damaged slot lies between two good ones, so the new mission has to avoid the kind of the
    // slot after it as well as the one before.
    StartWith("0|2|3000|0", damaged, "1|2|25000|0");
    const Mission fresh = At(1);
    EXPECT_NE(fresh.type, MissionType::Combo) << damaged;
    EXPECT_NE(fresh.type, MissionType::Points) << damaged;
    EXPECT_EQ(fresh.progress, 0) << damaged;
    // Saved while loading; otherwise each launch would meet the damaged text again and draw
    // another mission.
    EXPECT_EQ(Stored(1), fresh.GetSavableString()) << damaged;
    EXPECT_TRUE(DevLog::Contains("slot 1 replaced by a new mission")) << damaged;
    EXPECT_EQ(Stored(0), "0|2|3000|0");
  }
}

TEST_F(MissionsControllerTest, MissionsThisVersionDoesNotKnowAreKeptAsStoredUntilTheyChange) {
  struct Case {
    const char* storedText;
    const char* afterARun;  ///< the slot's stored text after a run's reports and its end
  };
  // The stored text is rewritten only when this version has a change to save. No bail is reported,
  // so the fourth row keeps its extra pieces; in the last, 3 + 5 coins give 8 and the extra piece
  // is lost.
  const Case cases[] = {
      {"15|2|10|0", "15|2|10|0"},          // a newer kind
      {"-1|2|10|4", "-1|2|10|4"},          // a kind below the table
      {"14|7|50|0", "14|7|50|0"},          // a newer duration: counted, but never stored before it completes
      {"11|2|3|1|x|y", "11|2|3|1|x|y"},    // pieces this version ignores, on a mission nothing changes
      {"14|2|50|3|newer", "14|2|50|8"},    // the coins change it: written anew
  };
  for (const Case& c : cases) {
    StartWith("0|2|3000|0", c.storedText, "12|2|5000|0");
    // A number unknown to this version is not damage: the mission is held as read and not
    // replaced.
    EXPECT_EQ(Missions().GetMission(1), Mission::FromText(c.storedText)) << c.storedText;
    DevLog::Clear();
    Missions().ReportCoinCollect(5);
    Missions().ReportDistance(40);
    Missions().ReportCombo({.pointsWithMultiplier = 4000, .grindDistance = 10, .manualDistance = 0, .tricks = 3,
                            .grabDistance = 2});
    Missions().ReportGameEnded();
    EXPECT_EQ(Stored(1), c.afterARun) << c.storedText;
    // The neighbouring slot counts and saves as usual, so an odd mission does not hold up the
    // others.
    EXPECT_EQ(Stored(2), "12|2|5000|40");
  }
  // An unknown kind answers the defaults of an unknown kind when asked about it.
  StartWith("0|2|3000|0", "15|2|10|0", "12|2|5000|0");
  DevLog::Clear();
  EXPECT_EQ(Missions().GetMissionDescription(1), "");
  EXPECT_EQ(Mission::GetRandomDurationType(At(1).type), MissionDuration::MultipleGames);
  EXPECT_EQ(Mission::GetRandomTarget(At(1).type, 3), -1);
  EXPECT_TRUE(DevLog::Contains("Error, unkown mission type!!"));
  // Skipping it is the player's change: the slot gets a mission of this version.
  Missions().MoveToNextMission(1);
  EXPECT_TRUE(Mission::IsKnownType(At(1).type));
  EXPECT_EQ(Stored(1), At(1).GetSavableString());
}

TEST_F(MissionsControllerTest, AnyStoredTextLeavesThreeMissionsThatReadBackAsTheyAre) {
  // Bars and dashes are repeated to make them likelier, so that some texts split into four pieces
  // or hold negative numbers and get past the first checks.
  const std::string alphabet = "0123456789||||--x ";
  Random& random = Random::Shared();
  auto garble = [&] {
    std::string text;
    // The length is drawn once, at the start of the loop, and can be 0, so empty texts occur too.
    for (int length = random.Range(16); length > 0; --length)
      text += alphabet[static_cast<size_t>(random.Range(static_cast<int>(alphabet.size())))];
    return text;
  };
  for (int round = 0; round < 400; ++round) {
    StartWith(garble(), garble(), garble());
    for (int slot = 0; slot < 3; ++slot) {
      // Kept or replaced, the stored text has to read back as the mission in memory. The text
      // itself may differ from what the mission would write, as extra pieces are kept.
      const std::optional<Mission> reread = Mission::FromText(Stored(slot));
      ASSERT_TRUE(reread) << Stored(slot);
      EXPECT_EQ(*reread, At(slot)) << Stored(slot);
    }
  }
}

TEST_F(MissionsControllerTest, BadSlotNumbersAreLoggedAndAnswerDefaults) {
  Missions().Initialize();
  // The numbers just outside slots 0 to 2, one on each side.
  for (int bad : {-1, 3}) {
    DevLog::Clear();
    EXPECT_FALSE(Missions().GetMission(bad));
    EXPECT_EQ(Missions().GetMissionDescription(bad), "");
    EXPECT_FLOAT_EQ(Missions().GetMissionProgress(bad), 0.0f);
    EXPECT_FALSE(Missions().IsMissionComplete(bad));
    Missions().MoveToNextMission(bad);
    EXPECT_TRUE(DevLog::Contains("no mission slot"));
  }
  // The refused MoveToNextMission calls must not have raised any kind's level.
  EXPECT_EQ(Data().MissionTypeLevels.Value().Size(), 0u);
}

}  // namespace
}  // namespace gv
