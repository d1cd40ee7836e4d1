/*
 * Plays the quick run flow frame by frame and checks its phase, the run's pause state, the skater
 * and the on-screen text. The fixture builds a whole GameApp, loads the scene, starts the flow and
 * then looks up the run and its skater, in that order. Tests push input events and run frames
 * afterwards so that the flow can act on them. Crashes are forced with Lose, and the waits after
 * them are chosen around the crash, the revive offer and the end of the run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/common/GameApp.h"
#include "app/common/QuickRunFlow.h"
#include "app/common/RunStateReport.h"
#include "core/graphics/ScreenText.h"
#include "run/control/GameplayController.h"
#include "run/skater/Player.h"
#include "tests/support/FailOnDevLogErrors.h"

namespace gv {
namespace {

constexpr double kFrame = 1.0 / 60.0;

/// The shipped main scene on the plain test course, played by the quick run flow on a
/// 540 x 1170 screen.
class QuickRunFlowTest : public ::testing::Test {
 protected:
  QuickRunFlowTest() {
    GameAppConfig config;
    config.overlayRoot = GV_RUN_TEST_DATA;
    app = std::make_unique<GameApp>(std::move(config));
    engine = &app->GetEngine();
    engine->GetDevice().SetScreenSize(540, 1170);
    app->LoadScene();
    flow = app->PlayQuickRun();
    run = GameplayController::Shared();
    skater = run->player.Get();
  }

  void Frames(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a quotient that lands just under a whole number
    // does not lose one: 0.25 s gives 15 frames and kFrame gives exactly 1.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine->RunFrame(kFrame);
  }
  // The default position lies within the 540 x 1170 screen, halfway across.
  void Push(InputEvent::Kind kind, float value = 0, Vec2 at = {270, 400}) {
    InputEvent event;
    event.kind = kind;
    event.value = value;
    event.position = at;
    engine->GetInput().Push(event);
  }
  void Tap() {
    Push(InputEvent::Kind::PointerDown);
    // Press and release fall in separate frames, so a tap takes two frames of game time.
    Frames(kFrame);
    Push(InputEvent::Kind::PointerUp);
    Frames(kFrame);
  }

  // Declared ahead of `app`, so it is built before the app and destroyed after it, spanning set-up
  // and teardown.
  const testing::FailOnDevLogErrors noErrors;
  std::unique_ptr<GameApp> app;
  // These plain pointers own nothing and are good only while `app` lives.
  Engine* engine = nullptr;
  GameplayController* run = nullptr;
  Player* skater = nullptr;
  QuickRunFlow* flow = nullptr;
};

TEST_F(QuickRunFlowTest, TheRunStartsAtOnceAndATapOnTheGroundJumps) {
  Frames(2.0);
  ASSERT_TRUE(skater->IsRunning());
  ASSERT_TRUE(skater->Grounded());
  EXPECT_GT(skater->points.distanceTraveled, 10.0f);
  // Measured before the tap, so the height check does not depend on where the course's floor lies.
  const float floorY = skater->Position().y;
  Tap();
  Frames(0.25);
  EXPECT_FALSE(skater->Grounded());
  EXPECT_GT(skater->Position().y, floorY + 1.0f);
  EXPECT_GT(skater->mover.Velocity().y, 0.0f);
  const auto state = RunStateJson(*run, *flow);
  EXPECT_EQ(state["phase"], "Riding");
  EXPECT_EQ(state["grounded"], false);
  EXPECT_GT(state["verticalSpeed"].get<float>(), 0.0f);
}

TEST_F(QuickRunFlowTest, LosingFocusOrCancelPausesUntilATap) {
  Frames(1.0);
  auto event = [](InputEvent::Kind kind, float value, std::string name = {}) {
    InputEvent e;
    e.kind = kind;
    e.value = value;
    e.name = std::move(name);
    return e;
  };
  // The events have opposite senses: focus is lost at value 0, while going to the background is
  // value 1.
  const InputEvent leaves[] = {event(InputEvent::Kind::Focus, 0), event(InputEvent::Kind::Background, 1),
                               event(InputEvent::Kind::ButtonDown, 1, "Cancel")};
  for (const InputEvent& leave : leaves) {
    engine->GetInput().Push(leave);
    Frames(kFrame);
    EXPECT_EQ(flow->CurrentPhase(), QuickRunFlow::Phase::Paused);
    EXPECT_TRUE(run->IsPaused());
    // Coming back does not go on by itself: the player taps when ready.
    Push(InputEvent::Kind::Focus, 1);
    Push(InputEvent::Kind::Background, 0);
    // All three ways of leaving are undone whichever one was used, so each round starts from the
    // same input state.
    engine->GetInput().Push(event(InputEvent::Kind::ButtonUp, 0, "Cancel"));
    const float distance = skater->points.distanceTraveled;
    Frames(0.5);
    // Exact equality is meant: 30 paused frames must not move the skater at all.
    EXPECT_EQ(skater->points.distanceTraveled, distance);
    EXPECT_TRUE(run->IsPaused());
    Tap();
    EXPECT_EQ(flow->CurrentPhase(), QuickRunFlow::Phase::Riding);
    EXPECT_FALSE(run->IsPaused());
    // Twelve frames are enough to expose a stray jump, since the first test finds the skater still
    // rising 15 frames after its tap.
    Frames(0.2);
    EXPECT_GT(skater->points.distanceTraveled, distance);
    EXPECT_TRUE(skater->Grounded()) << "the tap that goes on is not a jump";
  }
}

TEST_F(QuickRunFlowTest, AfterTheFinalCrashAndTheRunOutOfferATapStartsTheNextRun) {
  Frames(1.0);
  skater->Lose(Player::kLoseCrash);
  Tap();  // too early: the crash plays out
  Frames(2.0);
  EXPECT_EQ(flow->CurrentPhase(), QuickRunFlow::Phase::Crashed);
  EXPECT_EQ(flow->Hud().MessageText()->text, "Crashed!");
  Tap();  // the offer is still counting down
  EXPECT_EQ(flow->CurrentPhase(), QuickRunFlow::Phase::Crashed);
  // With the waits and taps before it, this comes to about 5.6 s after the crash, by when the
  // offer has run out.
  Frames(3.5);
  ASSERT_EQ(flow->CurrentPhase(), QuickRunFlow::Phase::Over);
  EXPECT_EQ(flow->Hud().MessageText()->text, "Tap to ride again");
  // Still one run, so neither of the two early taps was kept and acted on later.
  EXPECT_EQ(flow->RunsStarted(), 1);

  Tap();
  EXPECT_EQ(flow->CurrentPhase(), QuickRunFlow::Phase::Riding);
  EXPECT_EQ(flow->RunsStarted(), 2);
  EXPECT_FALSE(skater->mover.HasLost());
  Frames(1.0);
  EXPECT_TRUE(skater->IsRunning());
  EXPECT_TRUE(flow->Hud().MessageText()->text.empty());
}

TEST_F(QuickRunFlowTest, UnderAutoplayThePlayerStandsAsideAndAFinishedRunStartsAgain) {
  flow->SetAutoplay(true);
  Frames(1.0);
  // The same event pauses the run in the test above; under autoplay the phase has to stay Riding.
  Push(InputEvent::Kind::Focus, 0);
  Tap();
  Frames(0.25);
  EXPECT_EQ(flow->CurrentPhase(), QuickRunFlow::Phase::Riding);
  EXPECT_FALSE(run->IsPaused());
  EXPECT_TRUE(skater->Grounded()) << "a tap does not reach the controls";
  skater->Lose(Player::kLoseCrash);
  // No tap is sent here: the second run has to start by itself within these 5 s.
  Frames(5.0);
  EXPECT_EQ(flow->RunsStarted(), 2);
  EXPECT_FALSE(skater->mover.HasLost());
}

TEST_F(QuickRunFlowTest, TheCornerShowsTheRunInsideTheSafeArea) {
  // A phone with a notch of 90 pixels at the top and a bar of 60 at the bottom.
  engine->GetDevice().SetSafeArea({0, 60, 540, 1020});
  skater->coins = 12;
  Frames(kFrame);
  const ScreenText& score = *flow->Hud().ScoreText();
  const ScreenText& coins = *flow->Hud().CoinText();
  // Compared with the live score because the skater is already riding and may have earned points.
  EXPECT_EQ(score.text, std::to_string(skater->points.score));
  EXPECT_EQ(coins.text, "Coins 12");
  // The anchor is the top edge of the safe area as a share of the screen height, counted from the
  // bottom: (60 + 1020) / 1170, about 0.92.
  EXPECT_FLOAT_EQ(score.anchor.y, 1080.0f / 1170.0f);
  EXPECT_EQ(score.alignment, TextAlignment::Left);
  EXPECT_GT(score.offset.x, 0.0f);
  EXPECT_LT(coins.offset.y, score.offset.y) << "coins sit below the score";
  EXPECT_TRUE(score.IsDrawn());
}

}  // namespace
}  // namespace gv
