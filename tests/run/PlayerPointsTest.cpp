#include <gtest/gtest.h>

#include "core/engine/Engine.h"
#include "core/math/MathUtil.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "progression/MissionsController.h"
#include "run/scoring/PlayerPoints.h"
#include "run/tuning/ConstantsController.h"

namespace gv {
namespace {

/// Points outside any scene: the tuning answers with its defaults, the step with the fixed step.
class PlayerPointsTest : public ::testing::Test {
 protected:
  PlayerPointsTest() {
    GameData& saved = *GameData::Shared();
    DB::BatchSave(saved, [&] { saved.MissionsData.SetValue("0", "1|2|100000000|0"); });  // a points mission
    MissionsController::Shared().Initialize();
    engine.AddSystem(std::make_unique<Stepper>(*this));
    points.ResetSetup();
  }

  /// One scoring step inside the engine's fixed step, with a forward displacement.
  void Step(float dz) {
    stepDz_ = dz;
    engine.RunFixedFrames(1.0 / 60.0);
  }

  Engine engine;
  PlayerPoints points;

 private:
  struct Stepper final : EngineSystem {
    explicit Stepper(PlayerPointsTest& t) : test(t) {}
    void AfterFixedStep() override { test.points.UpdateFrame({0, 0, test.stepDz_}, true, true, true); }
    PlayerPointsTest& test;
  };
  float stepDz_ = 0.0f;
};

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
    EXPECT_EQ(points.totalFlipTrickPoints, c.isStumble ? 200 : 400);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(points.currentCombo.Size(), 0);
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
  EXPECT_EQ(points.score, RoundHalfEven(15.0f * distanceValue));
}

TEST_F(PlayerPointsTest, AHeadstartCarriesTheRunItsLengthAheadInStepsOfAHundred) {
  points.EnablePregameHeadstart();
  const float length = ConstantsController::Shared().gamePowerups.headstartLength;
  int steps = 0;
  while (points.HasHeadstart() && steps < 1000) {
    Step(0.5f);
    ++steps;
  }
  EXPECT_EQ(steps, static_cast<int>(length / 100.0f));
  EXPECT_GE(points.distanceTraveled, length);
}

TEST_F(PlayerPointsTest, PowerupsRunOutAndAPickupRestartsTheirFullTime) {
  points.EnableShield();
  const float full = points.shieldTimeLeft;
  for (int i = 0; i < 60; ++i) Step(0.0f);
  EXPECT_NEAR(points.shieldTimeLeft, full - 1.0f, 1e-3);
  points.EnableShield();
  EXPECT_FLOAT_EQ(points.shieldTimeLeft, full);
}

}  // namespace
}  // namespace gv
