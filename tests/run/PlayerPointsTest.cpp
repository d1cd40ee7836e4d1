/*
 * Checks the scoring rules for combos, distance, powerups, lasting tricks and the special meter on
 * a PlayerPoints of its own, without a skater or a course. Step stores a displacement and runs one
 * engine frame, and the Stepper system passes the displacement to UpdateFrame after the fixed
 * step, so timers count in engine time. Tests switch the public state flags themselves, step, call
 * CompleteCombo as a landing would, and read the totals. Game data and missions are shared
 * objects, so the fixture sets them up afresh for each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui/screens/ProgressionReport.h"
#include "core/engine/Engine.h"
#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "progression/MissionsController.h"
#include "run/scoring/PlayerPoints.h"
#include "run/tuning/ConstantsController.h"

namespace gv {
namespace {

/// Points outside the game's scene: a tuning of defaults of its own (so a test may change it),
/// the step with the fixed step, the missions listening to the run's report.
class PlayerPointsTest : public ::testing::Test {
 protected:
  // The order matters: the tuning must exist before the points read it, and the mission must be
  // saved before the missions are initialized from the save.
  PlayerPointsTest() {
    engine.GetScene().CreateNode("Constants").AddComponent<ConstantsController>();
    GameData& saved = *GameData::Shared();
    DB::BatchSave(saved, [&] { saved.MissionsData.SetValue("0", "1|2|100000000|0"); });  // a points mission
    MissionsController::Shared().Initialize();
    ProgressionReport::InstallShared();
    engine.AddSystem(std::make_unique<Stepper>(*this));
    points.ResetSetup();
  }

  /// One scoring step inside the engine's fixed step, with a forward displacement.
  void Step(float dz, bool grounded = true) {
    // Set before the frame runs, because the Stepper reads both values during it.
    stepDz_ = dz;
    grounded_ = grounded;
    engine.RunFixedFrames(1.0 / 60.0);
  }

  Engine engine;
  PlayerPoints points;

 private:
  struct Stepper final : EngineSystem {
    explicit Stepper(PlayerPointsTest& t) : test(t) {}
    void AfterFixedStep() override { test.points.UpdateFrame({0, 0, test.stepDz_}, test.grounded_, true, true); }
    // A plain reference is enough: the engine that holds the stepper is a member of the test, so
    // the stepper cannot outlive it.
    PlayerPointsTest& test;
  };
  float stepDz_ = 0.0f;
  bool grounded_ = true;
};

/// The state flag of PlayerPoints that keeps a lasting trick of a kind going.
bool& LastingState(PlayerPoints& points, TrickType type) {
  // Returns a reference so that a test can switch the state on and off through it. Any type
  // without a case of its own falls to the wall ride flag.
  switch (type) {
    case TrickType::Grind: return points.isGrinding;
    case TrickType::Manual: return points.isInManual;
    case TrickType::Grab: return points.isGrab;
    default: return points.isWallRide;
  }
}

// Two flips of 100 make 200, times the combo size of 2 gives 400. A stumble banks half of that,
// 200, and a crash banks 0.
TEST_F(PlayerPointsTest, CombosBankTheirTricksTimesTheirSizeAStumbleHalvesAndACrashLoses) {
  struct Case {
    bool isStumble;
    bool isFail;
    int banked;
  };
  for (const Case& c : {Case{false, false, 400}, Case{true, false, 200}, Case{false, true, 0}}) {
    points.ResetSetup();
    int completed = 0;
    const EventToken token = points.ComboWasCompleted.Subscribe([&](const PointCombo&) { ++completed; });
    points.RecordFlipTrick();
    points.RecordFlipTrick();
    points.CompleteCombo(c.isStumble, c.isFail);
    EXPECT_EQ(points.score, c.banked);
    EXPECT_EQ(points.bestComboPoints, c.banked);
    EXPECT_EQ(points.tricksPerformedInGame, 2) << "every completed combo counts its tricks";
    // The total per kind follows another rule than the score: a stumble halves it too, but a crash
    // still counts the full 400.
    EXPECT_EQ(points.totalFlipTrickPoints, c.isStumble ? 200 : 400);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(points.currentCombo.Size(), 0);
    // The handler refers to a counter local to this pass of the loop, while the points live on, so
    // it has to go before the counter does.
    points.ComboWasCompleted.Unsubscribe(token);
  }
}

TEST_F(PlayerPointsTest, DistanceScoresInWholePointsAndTheBoosterMultipliesItByFive) {
  const float distanceValue = ConstantsController::Shared().points.distanceValue;
  Step(3.0f);
  EXPECT_EQ(points.score, RoundHalfEven(3.0f * distanceValue));
  EXPECT_EQ(MissionsController::Shared().GetMission(0)->progress, points.score);
  points.ResetSetup();
  points.EnablePregameScoreBooster();
  Step(3.0f);
  // The factor of 5 applies to the distance before rounding: 3 units count as 15. Rounding first
  // and multiplying afterwards could give another score.
  EXPECT_EQ(points.score, RoundHalfEven(15.0f * distanceValue));
}

TEST_F(PlayerPointsTest, AHeadstartCarriesTheRunItsLengthAheadInStepsOfAHundredBoosterOrNot) {
  const float length = ConstantsController::Shared().gamePowerups.headstartLength;
  for (const bool booster : {false, true}) {
    points.ResetSetup();
    if (booster) points.EnablePregameScoreBooster();
    points.EnablePregameHeadstart();
    int steps = 0;
    while (points.HasHeadstart() && steps < 1000) {
      Step(0.5f);
      ++steps;
    }
    // Each step carries the run 100 units whatever its own displacement, so a length of 500 would
    // take 5 steps. The booster must not shorten this, although it multiplies the distance score.
    EXPECT_EQ(steps, static_cast<int>(length / 100.0f)) << "booster " << booster;
    EXPECT_GE(points.distanceTraveled, length) << "booster " << booster;
  }
}

TEST_F(PlayerPointsTest, ARunWithoutAHeadstartThatFirstMovesBackIsNotCarriedAhead) {
  points.ResetSetup();
  Step(-0.5f);
  EXPECT_FALSE(points.HasHeadstart());
  // Leaves room for a distance held at zero as well as a negative one, but not for a jump.
  EXPECT_LT(points.distanceTraveled, 1.0f) << "no headstart jump of 100 units";
}

TEST_F(PlayerPointsTest, PowerupsRunOutAndAPickupRestartsTheirFullTime) {
  points.EnableShield();
  const float full = points.shieldTimeLeft;
  for (int i = 0; i < 60; ++i) Step(0.0f);
  // Sixty steps of a sixtieth make one second; the tolerance absorbs the rounding of sixty small
  // subtractions.
  EXPECT_NEAR(points.shieldTimeLeft, full - 1.0f, 1e-3);
  points.EnableShield();
  // The pickup sets the timer anew and does not add to it, which would give nearly twice the full
  // time.
  EXPECT_FLOAT_EQ(points.shieldTimeLeft, full);
}

TEST_F(PlayerPointsTest, LastingTricksStartAtTheirBaseValueAndGrowWithTheDistanceWhileTheyLast) {
  // A trick starts at its base divided by its kind value and gains 1 per unit. A grind starts at
  // 100 / 10 = 10, reaches 20 and banks 20 x 10 = 200; a manual banks (60 / 6 + 10) x 6 = 120. A
  // grab banks 22 x 8 = 176 and not 22.5 x 8 = 180, because the amount is rounded before it is
  // multiplied.
  struct Case {
    TrickType type;
    int amount;       // rounded start amount + 10 units
    int banked;       // amount x type value, one trick in the combo
    float energyGain; // 10 units x the kind's energy per unit
    int (PointCombo::*distance)() const;
  };
  // Level 0 bases of 100 (grind, grab) and 60 (manual); kind values 10, 8 and 6. The grab starts
  // at 12.5 and rounds to 22 after 10 units, halves to even.
  const Case cases[] = {
      {TrickType::Grind, 20, 200, 2.5f, &PointCombo::GetGrindDistance},
      {TrickType::Manual, 20, 120, 1.5f, &PointCombo::GetManualDistance},
      {TrickType::Grab, 22, 176, 2.0f, &PointCombo::GetGrabDistance},
      {TrickType::WallRide, 10, 0, 0.0f, nullptr},
  };
  for (const Case& c : cases) {
    const int kind = static_cast<int>(c.type);
    points.ResetSetup();
    // Emptied by hand so that the gain below belongs to this kind alone.
    points.energyFill = 0.0f;
    std::vector<PointCombo> completed;
    const EventToken token =
        points.ComboWasCompleted.Subscribe([&](const PointCombo& combo) { completed.push_back(combo); });
    std::vector<Trick> added;
    const EventToken addedToken =
        points.TrickWasAddedToCombo.Subscribe([&](const Trick& trick) { added.push_back(trick); });
    LastingState(points, c.type) = true;
    for (int i = 0; i < 10; ++i) Step(1.0f);
    points.CompleteCombo(false, false);
    EXPECT_TRUE(completed.empty()) << "a landing in a lasting trick goes on with the combo, kind " << kind;
    LastingState(points, c.type) = false;
    // The lasting trick ends in a step that finds its flag off. Without this step the next landing
    // would not be sure to bank the combo.
    Step(0.0f);
    points.CompleteCombo(false, false);
    ASSERT_EQ(completed.size(), 1u) << kind;
    const PointCombo& combo = completed.front();
    ASSERT_EQ(combo.Size(), 1) << "one trick however long it lasted, kind " << kind;
    EXPECT_EQ(combo.stack[0].GetValue(), c.amount) << kind;
    EXPECT_EQ(points.bestComboPoints, c.banked) << kind;
    EXPECT_EQ(points.GetTotalTrickPoints(c.type), c.banked) << kind;
    EXPECT_NEAR(points.energyFill, c.energyGain, 1e-4) << kind;
    if (c.distance != nullptr) {
      EXPECT_EQ((combo.*c.distance)(), 10) << "missions count the distance beyond the start, kind " << kind;
    }
    ASSERT_EQ(added.size(), 1u) << "announced once, as it starts, kind " << kind;
    EXPECT_EQ(added[0].type, c.type);
    points.ComboWasCompleted.Unsubscribe(token);
    points.TrickWasAddedToCombo.Unsubscribe(addedToken);
  }
  // Each combo held a single trick, so its size never multiplied anything.
  EXPECT_EQ(points.highestMultiplierInGame, 1);
}

TEST_F(PlayerPointsTest, GrindAndManualRecordTheirLongestAndTotalDistances) {
  points.isGrinding = true;
  for (int i = 0; i < 10; ++i) Step(1.0f);
  points.isGrinding = false;
  // A step with the flag off separates the two grinds; without it the second would simply continue
  // the first.
  Step(0.0f);
  points.isGrinding = true;
  for (int i = 0; i < 5; ++i) Step(1.0f);
  // The longest distance includes the start amount: 10 + 10 = 20 against 10 + 5 = 15. The total
  // leaves it out and adds only the units travelled, 10 + 5 = 15.
  EXPECT_EQ(points.longestGrindDistanceInGame, 20) << "the longer of the two grinds";
  EXPECT_FLOAT_EQ(points.totalGrindDistanceInGame, 15.0f);
  points.isGrinding = false;
  // Here no step lies between the two states, so a change of state alone has to start a new trick.
  // That makes three in the combo: two grinds and a manual.
  points.isInManual = true;
  for (int i = 0; i < 4; ++i) Step(1.0f);
  EXPECT_EQ(points.longestManualDistanceInGame, 14);
  EXPECT_FLOAT_EQ(points.totalManualDistanceInGame, 4.0f);
  EXPECT_EQ(points.currentCombo.Size(), 3);
}

TEST_F(PlayerPointsTest, TwoLastingStatesAtOnceKeepOneTrick) {
  points.isGrinding = true;
  points.isInManual = true;
  for (int i = 0; i < 10; ++i) Step(1.0f);
  ASSERT_EQ(points.currentCombo.Size(), 1);
  // With both flags set from the first step, the grind wins and the manual adds neither a trick
  // nor extra distance.
  EXPECT_EQ(points.currentCombo.stack[0].type, TrickType::Grind);
  EXPECT_EQ(points.currentCombo.stack[0].GetValue(), 20);
}

TEST_F(PlayerPointsTest, AManualEndsWhenTheCombosAllowanceIsSpentAndABankRefillsIt) {
  const float allowance = points.manualTimeLeft;
  ASSERT_GT(allowance, 0.0f);
  points.isInManual = true;
  int steps = 0;
  while (points.isInManual && steps < 1000) {
    Step(0.5f);
    ++steps;
  }
  // Spent at the end of one step, ended at the start of the next.
  EXPECT_NEAR(steps * (1.0f / 60.0f), allowance, 3.0f / 60.0f);
  Step(0.0f);
  EXPECT_FALSE(points.currentTrick.has_value());
  points.CompleteCombo(false, false);
  // The allowance belongs to the combo and not to the single manual, so it is banking that brings
  // it back.
  EXPECT_FLOAT_EQ(points.manualTimeLeft, allowance);
  EXPECT_GT(points.GetTotalTrickPoints(TrickType::Manual), 0);
}

TEST_F(PlayerPointsTest, AManualScoresOnlyOnTheGround) {
  points.isInManual = true;
  // The flag is on but the skater is in the air, so ten units of travel add no trick. One grounded
  // step is then enough to start it.
  for (int i = 0; i < 10; ++i) Step(1.0f, false);
  EXPECT_EQ(points.currentCombo.Size(), 0) << "a manual waits for the wheels to touch down";
  Step(1.0f);
  EXPECT_EQ(points.currentCombo.Size(), 1);
}

TEST_F(PlayerPointsTest, AFullSpecialMeterStaysOnFiveSecondsAndDoublesTricksStartedMeanwhile) {
  for (int i = 0; i < 8; ++i) points.RecordFlipTrick();
  points.CompleteCombo(false, false);  // (8 x 100) x 8 = 6400, more than the meter holds
  EXPECT_FLOAT_EQ(points.specialFill, 6400.0f);
  // Banking may leave the meter above its limit. It is this step that cuts 6400 back to 5000 and
  // switches special on.
  Step(0.0f);
  ASSERT_TRUE(points.isSpecialOn);
  EXPECT_FLOAT_EQ(points.specialFill, 5000.0f);

  points.EnableScoreMultiplier();
  points.RecordFlipTrick();
  points.CompleteCombo(false, false);
  EXPECT_EQ(points.bestComboPoints, 6400);
  // One flip of 100 in a combo of 1, doubled by the score multiplier and doubled again by special:
  // 400.
  EXPECT_EQ(points.score - 6400, 400) << "score multiplier and special: four times a kick flip";
  EXPECT_LE(points.specialFill, 5000.0f) << "a combo banked while special is on does not refill it";

  // Starts at 1 to count the earlier step that switched special on.
  int steps = 1;
  while (points.isSpecialOn && steps < 1000) {
    Step(0.0f);
    ++steps;
  }
  EXPECT_NEAR(steps / 60.0f, 5.0f, 2.0f / 60.0f);
  points.RecordFlipTrick();
  // The mark is given when a trick starts, so one recorded after special has run out goes without
  // it.
  EXPECT_FALSE(points.currentCombo.stack.back().isSpecialMultiplied);
}

TEST_F(PlayerPointsTest, ALastingTrickWithoutAKindValueStartsAtZeroWithALogLine) {
  ConstantsController::Shared().points.grindValue = 0.0f;
  // Emptied first so that the line found below comes from this test's own step.
  DevLog::Clear();
  points.isGrinding = true;
  Step(1.0f);
  ASSERT_EQ(points.currentCombo.Size(), 1);
  // The start amount is a base divided by the kind value, which has no result for zero, so the
  // trick starts at 0 and the one unit travelled makes 1.
  EXPECT_EQ(points.currentCombo.stack[0].GetValue(), 1);
  EXPECT_TRUE(DevLog::Contains("grindValue"));
}

TEST_F(PlayerPointsTest, HugeCombosStopAtTheLargestScoreInsteadOfWrappingRound) {
  // A grind worth the most the tuning allows per unit: a long one outgrows an int on its own, two
  // shorter ones only in their sum, three fit but not times the combo's size.
  constexpr int kMax = INT32_MAX;
  ConstantsController::Shared().points.grindValue = 1e6f;
  struct Case {
    std::vector<float> grinds;
    int points;
    int banked;
  };
  // At a million per unit, 3000 units make 3 billion, above the int limit of 2,147,483,647. Two
  // grinds of 1500 fit singly at 1.5 billion but not as a sum, and three of 700 sum to 2.1
  // billion, which fits until it is multiplied by 3.
  for (const Case& c : {Case{{10}, 10'000'000, 10'000'000}, Case{{3000}, kMax, kMax}, Case{{1500, 1500}, kMax, kMax},
                        Case{{700, 700, 700}, 2'100'000'000, kMax}}) {
    PointCombo combo;
    for (const float distance : c.grinds) combo.stack.push_back({TrickType::Grind, distance});
    EXPECT_EQ(combo.GetPoints(), c.points) << c.grinds.size() << " grinds";
    EXPECT_EQ(combo.GetPointsWithMultiplier(), c.banked) << c.grinds.size() << " grinds";
  }

  // Only 5 short of the limit, so the flip's 100 points have to stop at it instead of turning the
  // score negative.
  points.score = kMax - 5;
  points.RecordFlipTrick();
  points.CompleteCombo(false, false);
  EXPECT_EQ(points.score, kMax);
  points.totalGrindPoints = kMax - 5;
  // Pushed straight onto the combo, which gives a 3000 unit grind without stepping through it.
  // Both the total for grinds and the already full score must stay at the limit.
  points.currentCombo.stack.push_back({TrickType::Grind, 3000});
  points.CompleteCombo(false, false);
  EXPECT_EQ(points.totalGrindPoints, kMax);
  EXPECT_EQ(points.score, kMax);
}

}  // namespace
}  // namespace gv
