// The tutorial's screens on the shipped game: the way in from the new-user screen, the skip on
// every step, the start step's stop and go, gestures taken at once or only once the tutorial has
// slowed, the kick flip's wait for the landing, and a crash put right.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "progression/RecordingAnalyticsReporter.h"
#include "run/control/SceneController.h"
#include "tests/tutorial/TutorialTestGame.h"
#include "ui/screens/startup/NewUserMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"
#include "ui/screens/tutorial/TutorialGrabTrickMenuViewController.h"
#include "ui/screens/tutorial/TutorialJumpMenuViewController.h"
#include "ui/screens/tutorial/TutorialKickFlipMenuViewController.h"
#include "ui/screens/tutorial/TutorialManualMenuViewController.h"
#include "ui/screens/tutorial/TutorialStartMenuViewController.h"
#include "ui/screens/tutorial/TutorialSteerMenuViewController.h"

namespace gv::testing {
namespace {

class TutorialScreensTest : public ::testing::Test {
 protected:
  // The reporter is installed once the game has been built, so events from its construction are
  // not recorded. If the first step does not open within 20 seconds, the assertion fails here and
  // the test body does not run.
  void SetUp() override {
    AnalyticsReporter::Install(&analytics);
    ASSERT_TRUE(game.RunUntilOpen<TutorialStartMenuViewController>());
  }

  /// The open step goes on from further along the course: the course is moved under the standing
  /// skater (the markers passed on the way are spent) and the step starts over from there.
  void StartStepAt(float courseZ) {
    game.Tutorial().environmentController->MoveTiles({0.0f, 0.0f, game.CourseZ() - courseZ});
    // The markers passed by the move fire in this frame, before NextStep, so they do not reach the
    // step once it has started over.
    game.Frame();
    game.Tutorial().NextStep();
    game.Frame();
  }
  // The press is only queued as input, and the frame lets the game act on it. The finger stays
  // down until Lift, which is how the steps keep the skater rolling.
  void Hold() {
    game.Press();
    game.Frame();
  }
  void Lift() {
    game.Lift();
    game.Frame();
  }

  RecordingAnalyticsReporter analytics;  // outlives the game
  TutorialTestGame game;
};

TEST_F(TutorialScreensTest, ANewPlayerGoesStraightIntoTheFirstStepNoLongerNew) {
  EXPECT_EQ(SceneController::Shared()->currentGameType, GameType::Tutorial);
  EXPECT_FALSE(GameData::Shared()->NewUser.Value());
  EXPECT_EQ(TutorialRootMenuViewController::CurrentTutorialStep, "Start");
  // A bare reset leaves the course at 60, so 70 shows that the step itself has moved the skater to
  // the start point.
  EXPECT_FLOAT_EQ(game.CourseZ(), 70.0f) << "the skater waits at the course's start point";
  EXPECT_FALSE(game.Skater().IsRunning());
}

TEST_F(TutorialScreensTest, SkippingAnyStepReportsItsNameAndHandsOverToTheRunTabWithTheTutorialReset) {
  struct Case {
    const char* name;
    MenuViewController* step;
  };
  const std::vector<Case> cases{
      {"Start", game.Screen<TutorialStartMenuViewController>()},
      {"Jump", game.Screen<TutorialJumpMenuViewController>()},
      {"Kickflip", game.Screen<TutorialKickFlipMenuViewController>()},
      {"Grab", game.Screen<TutorialGrabTrickMenuViewController>()},
      {"Manual", game.Screen<TutorialManualMenuViewController>()},
      {"Steer", game.Screen<TutorialSteerMenuViewController>()},
  };
  // The skip button belongs to the root screen that all the steps share, so one pointer serves
  // each case.
  const auto* root = game.Screen<TutorialRootMenuViewController>();
  for (const Case& c : cases) {
    // The skip in the case before switched the game type to Main, so it is set back before the
    // next step opens.
    SceneController::Shared()->currentGameType = GameType::Tutorial;
    c.step->Open();
    Hold();
    // A second with the finger held gets the skater moving, so the checks for a reset course and a
    // standing skater have something to prove.
    game.Seconds(1.0);
    // Opening the step may report events of its own. Clearing them here means the comparison below
    // covers the skip alone, and it fails on a second report too.
    analytics.events.clear();
    game.TapOn(*root->skipTutorialButton->GetNode().GetComponent<RectTransform>());
    EXPECT_EQ(analytics.events, (std::vector<AnalyticsEvent>{{"tutorial_skipped", {c.name}}}));
    game.Frame();
    EXPECT_TRUE(game.IsOpen(game.Screen<RunTabMenuViewController>())) << c.name;
    EXPECT_FALSE(root->IsHierarchyOpen()) << c.name;
    EXPECT_EQ(SceneController::Shared()->currentGameType, GameType::Main) << c.name;
    EXPECT_FLOAT_EQ(game.CourseZ(), 60.0f) << c.name << ": the tutorial is reset for a replay";
    EXPECT_FALSE(game.Skater().IsRunning()) << c.name;
    // The finger has been down since Hold, and the next case needs a fresh press.
    Lift();
  }
  EXPECT_FALSE(GameData::Shared()->NewUser.Value());
}

TEST_F(TutorialScreensTest, TheReplayFromTheHomeScreensOpensTheNewUserScreenAndGoesStraightIntoTheFirstStep) {
  // Skipping is the quickest way to the home screens, and it leaves the player no longer new, as a
  // replay would find them.
  game.TapOn(*game.Screen<TutorialRootMenuViewController>()->skipTutorialButton->GetNode().GetComponent<RectTransform>());
  ASSERT_TRUE(game.RunUntilOpen<RunTabMenuViewController>());
  game.Seconds(0.5);
  // Starting from Main makes sure that the Tutorial type checked below was set by opening the
  // new-user screen.
  ASSERT_EQ(SceneController::Shared()->currentGameType, GameType::Main);
  // What the settings' tutorial button does.
  game.Tutorial().ResetTutorial();
  // No frame runs before the checks, so the new-user screen has to hand over to the first step
  // within this call.
  game.Screen<NewUserMenuViewController>()->Open();
  EXPECT_TRUE(game.IsOpen(game.Screen<TutorialStartMenuViewController>()));
  EXPECT_EQ(SceneController::Shared()->currentGameType, GameType::Tutorial);
  EXPECT_FLOAT_EQ(game.CourseZ(), 70.0f);
}

TEST_F(TutorialScreensTest, OnTheStartStepLiftingTheFingerStopsTheSkaterAndTouchingAgainRollsOn) {
  const auto* start = game.Screen<TutorialStartMenuViewController>();
  game.Frame();
  EXPECT_TRUE(start->holdDialog->GetNode().ActiveInHierarchy()) << "the hold panel asks for the finger";
  Hold();
  game.Seconds(2.0);
  EXPECT_TRUE(game.Skater().IsRunning());
  EXPECT_FALSE(start->holdDialog->GetNode().ActiveInHierarchy());
  Lift();
  // The position is read after the frame that handled the lift, so the skater has to be standing
  // already. Over the next second it may drift by no more than 0.01.
  const float stoppedAt = game.CourseZ();
  game.Seconds(1.0);
  EXPECT_FALSE(game.Skater().IsRunning());
  EXPECT_NEAR(game.CourseZ(), stoppedAt, 0.01f);
  EXPECT_TRUE(start->holdDialog->GetNode().ActiveInHierarchy());
  Hold();
  game.Seconds(1.0);
  EXPECT_GT(game.CourseZ(), stoppedAt + 5.0f);
}

TEST_F(TutorialScreensTest, TheJumpStepTakesTheJumpAtOnceTheGrabStepOnlyOnceTheTutorialHasSlowed) {
  struct Case {
    MenuViewController* step;
    float markerZ;
    bool jumpsAtOnce;
  };
  // Both steps get the same early lift. The jump step's marker at 225 starts the run-up at 165,
  // and the grab step's at 430 starts it at 370.
  const std::vector<Case> cases{
      {game.Screen<TutorialJumpMenuViewController>(), 225.0f, true},
      {game.Screen<TutorialGrabTrickMenuViewController>(), 430.0f, false},
  };
  for (const Case& c : cases) {
    c.step->Open();
    StartStepAt(c.markerZ - 60.0f);  // a run-up long enough for the push-off to have played
    Hold();
    ASSERT_TRUE(game.RunUntil([&] { return game.CourseZ() > c.markerZ; }, 8.0)) << c.step->GetNode().Name();
    game.Frame();
    // Lift runs a frame of its own and another follows, so a jump taken at once already shows as
    // upward speed. In the grab step the skater must not be rising yet.
    Lift();
    game.Frame();
    EXPECT_EQ(game.Skater().Velocity().y > 0.0f, c.jumpsAtOnce) << c.step->GetNode().Name();
    // The finger is not lifted a second time, so in the grab step the early lift has to be
    // remembered and acted on once the tutorial has slowed.
    EXPECT_TRUE(game.RunUntil([&] { return game.Skater().Position().y > 0.5f; }, 1.5))
        << c.step->GetNode().Name() << ": once slowed, the jump is taken";
    // This lets the jump play out, so the next case does not begin with the skater in the air.
    game.Seconds(3.0);
  }
}

TEST_F(TutorialScreensTest, TheKickFlipIsCountedInTheAirButTheStepCompletesOnlyAfterTheLanding) {
  auto* kickflip = game.Screen<TutorialKickFlipMenuViewController>();
  kickflip->Open();
  StartStepAt(270.0f);
  Hold();
  // The step enters Jump when the skater reaches the kick flip's marker, and only then does the
  // lift below count as the asked-for jump.
  ASSERT_TRUE(game.RunUntil([&] { return kickflip->state == KickFlipSubTutorialState::Jump; }, 8.0));
  game.Frame();
  EXPECT_TRUE(kickflip->jumpDialog->GetNode().ActiveInHierarchy());
  Lift();
  ASSERT_TRUE(game.RunUntil([&] { return kickflip->trickCount == 1; }, 3.0));
  EXPECT_FALSE(game.Skater().Grounded());
  EXPECT_GT(game.Skater().points.currentCombo.Size(), 0) << "the jump flipped the board";
  // The trick is already counted, so this frame would show the complete panel if the step did not
  // wait for the landing.
  game.Frame();
  EXPECT_FALSE(kickflip->completeDialog->GetNode().ActiveInHierarchy()) << "not while in the air";
  ASSERT_TRUE(game.RunUntil([&] { return game.Skater().Grounded(); }, 3.0));
  game.Frame();
  EXPECT_TRUE(kickflip->completeDialog->GetNode().ActiveInHierarchy());
  // The next step opens by itself within 1.2 seconds, without another touch.
  EXPECT_TRUE(game.RunUntilOpen<TutorialGrabTrickMenuViewController>(1.2));
}

TEST_F(TutorialScreensTest, ACrashPutsTheSkater55UnitsBackTwoSecondsLaterAndTheStepStartsOverAtRun) {
  auto* manual = game.Screen<TutorialManualMenuViewController>();
  manual->Open();
  StartStepAt(540.0f);
  Hold();
  game.Seconds(1.0);
  // The state is forced away from Run, so finding Run at the end proves that the step started
  // over.
  manual->state = ManualSubTutorialState::Air;
  game.Skater().Lose(Player::kLoseCrash);
  const float crashedAt = game.CourseZ();
  // The two waits close in on the delay: still lost at 1.9 seconds and put back by 2.1, so the
  // revive comes at about two.
  game.Seconds(1.9);
  EXPECT_TRUE(game.Skater().HasLost());
  game.Seconds(0.2);
  EXPECT_FALSE(game.Skater().HasLost());
  // The revive can come up to 0.2 seconds before this check, so the position gets half a unit of
  // slack.
  EXPECT_NEAR(game.CourseZ(), crashedAt - 55.0f, 0.5f);
  EXPECT_EQ(manual->state, ManualSubTutorialState::Run);
}

}  // namespace
}  // namespace gv::testing
