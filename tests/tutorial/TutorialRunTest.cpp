// The tutorial run on the shipped course: the scene shift, the three ways of putting the skater
// back and which markers they arm again, the pause's two speeds, and what never grows.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "run/control/GameplayTutorialController.h"
#include "run/control/SceneController.h"
#include "tests/screens/ScreenTestGame.h"
#include "tests/support/FailOnDevLogErrors.h"
#include "tutorial/TutorialErrorSensor.h"
#include "tutorial/TutorialTile.h"

namespace gv::testing {
namespace {

// The skater stays at world z 0 while the course tile slides towards negative z beneath it, so
// these tests place the skater by moving the tile. The helpers look up the front tile at each call
// instead of keeping it, so they also hold after a reset.
class TutorialRunTest : public ::testing::Test {
 protected:
  TutorialRunTest() {
    // The game type has to be set before the first frame, because that frame decides which scene
    // nodes are shown.
    SceneController::Shared()->currentGameType = GameType::Tutorial;
    // Markers are kept in the order they fire, so a test can compare the sequence and notice one
    // that fires twice.
    markerToken_ = Course().MarkerPassed.Subscribe([this](TutorialMarker marker) { passed.push_back(marker); });
    game.Frame();  // the tutorial's scene nodes are shown from the first frame on
  }

  GameplayTutorialController& Tutorial() const { return *GameplayTutorialController::Shared(); }
  TutorialEnvironmentController& Course() const { return *Tutorial().environmentController.Get(); }
  Player& Skater() const { return *Tutorial().player.Get(); }
  TutorialTile& Tile() const { return *Course().activeTiles.front()->GetNode().GetComponent<TutorialTile>(); }
  /// How far along the course tile the skater is.
  float CourseZ() const { return -Course().activeTiles.front()->GetNode().LocalPosition().z; }
  /// The course moved under the standing skater, as riding there would move it.
  void RideTo(float courseZ) {
    // MoveTiles takes a shift, not a target: going from 60 to 300 gives 60 - 300 = -240, which
    // takes the tile from z -60 to -300. The frame after it gives the markers passed on the way
    // their chance to fire.
    Course().MoveTiles({0.0f, 0.0f, CourseZ() - courseZ});
    game.Frame();
  }
  Node& Named(const std::string& path) const { return *Course().activeTiles.front()->GetNode().Find(path); }

  ScreenTestGame game;
  std::vector<TutorialMarker> passed;

 private:
  EventToken markerToken_ = 0;
};

TEST_F(TutorialRunTest, AFreshTutorialLaysTheCourseFromItsStartWithTheSkaterWaiting) {
  // The ride spends markers and the abrupt pause stops time, so the reset has real state to undo.
  RideTo(300.0f);
  Tutorial().PauseTutorial(true);
  Tutorial().ResetTutorial();
  EXPECT_EQ(Course().activeTiles.size(), 1u);
  EXPECT_FLOAT_EQ(CourseZ(), 60.0f) << "the course starts 60 units behind the skater";
  EXPECT_EQ(Tutorial().tutorialState, TutorialState::Steer);
  EXPECT_FALSE(Tutorial().IsPaused());
  EXPECT_FALSE(Tutorial().shouldRestartTutorialStep);
  EXPECT_FALSE(Skater().IsRunning());
  EXPECT_EQ(Skater().Position().x, 0.0f);
  for (const auto& marker : Tile().jumpTriggers) EXPECT_TRUE(marker->IsArmed());
}

TEST_F(TutorialRunTest, MarkersReportOnceWhenPassedAndAPlainReviveArmsOnlyThoseWithin55Behind) {
  // The jump step's markers: the jump at 225 and the slam at 243 (3 up, so it fires in the air).
  struct Case {
    float riddenTo;
    bool armedAfterRevive;
  };
  // From 262 the markers lie 37 and 19 behind, within 55, and the revive to 207 puts both ahead
  // again. From 310 they lie 85 and 67 behind, and the revive to 255 is still past both, so they
  // stay spent.
  for (const Case c : {Case{262.0f, true}, Case{310.0f, false}}) {
    Tutorial().ResetTutorial();
    // The list still holds the markers of the case before.
    passed.clear();
    RideTo(c.riddenTo);
    EXPECT_EQ(passed, (std::vector<TutorialMarker>{TutorialMarker::Jump, TutorialMarker::Slam}));
    game.Frames(3);
    EXPECT_EQ(passed.size(), 2u) << "a spent marker stays quiet";

    Tutorial().ReviveTutorial();
    EXPECT_FLOAT_EQ(CourseZ(), c.riddenTo - 55.0f);
    EXPECT_TRUE(Tutorial().shouldRestartTutorialStep);
    EXPECT_EQ(Named("Stretch_Jump/JumpMarker").GetComponent<TutorialJumpTrigger>()->IsArmed(), c.armedAfterRevive)
        << "ridden to " << c.riddenTo;
    EXPECT_EQ(Named("Stretch_Jump/SlamMarker").GetComponent<TutorialSlamTrigger>()->IsArmed(), c.armedAfterRevive);
    // This marker lies beyond 310, so neither ride has spent it and it is armed in both cases.
    EXPECT_TRUE(Named("Stretch_Kickflip/JumpMarker").GetComponent<TutorialJumpTrigger>()->IsArmed());
  }
}

TEST_F(TutorialRunTest, AMarkerPutExactlyUnderTheSkaterFiresOnceTheCourseMovesOnPastIt) {
  Node& marker = Named("Stretch_Kickflip/JumpMarker");
  // Riding to 340 passes this marker and spends it, so finding it armed below proves that the
  // revive armed it.
  RideTo(340.0f);
  ASSERT_FALSE(marker.GetComponent<TutorialJumpTrigger>()->IsArmed());
  passed.clear();
  Tutorial().ReviveTutorial(marker);
  EXPECT_FLOAT_EQ(marker.WorldPosition().z, 0.0f);
  EXPECT_TRUE(marker.GetComponent<TutorialJumpTrigger>()->IsArmed());
  // Standing level with a marker is not passing it, so it stays quiet however many frames go by
  // until the course moves.
  game.Frames(2);
  EXPECT_TRUE(passed.empty());
  Course().MoveTiles({0.0f, 0.0f, -0.01f});
  game.Frame();
  EXPECT_EQ(passed, (std::vector<TutorialMarker>{TutorialMarker::Jump}));
}

TEST_F(TutorialRunTest, EachReviveKeepsTheCoinsAndStandsTheSkaterStillAtItsTarget) {
  auto zone = [this]() -> const TutorialErrorSensor& {
    return *Named("Stretch_Steer/MistakeZone").GetComponent<TutorialErrorSensor>();
  };
  struct Case {
    const char* how;
    std::function<void()> revive;
    std::optional<float> courseZ;  ///< none: 55 back from where the skater was, across where it was
  };
  // Only the plain revive depends on where the skater was. The mistake zone stands at 830 and its
  // target comes from its own offset, which the next test pins down as 630.
  const std::vector<Case> cases{
      {"plain", [&] { Tutorial().ReviveTutorial(); }, std::nullopt},
      {"restart point", [&] { Tutorial().ReviveTutorial(Named("__Jump")); }, 170.0f},
      {"mistake zone", [&] { Tutorial().ReviveTutorial(zone()); }, 830.0f + zone().resetOffset.z},
  };
  for (const Case& c : cases) {
    Tutorial().ResetTutorial();
    RideTo(150.0f);
    Skater().coins = 4;
    Skater().StartRunning();
    game.Seconds(0.5);
    // The distance covered in half a second is measured, not assumed, because the plain revive is
    // checked against it.
    const float before = CourseZ();
    ASSERT_GT(before, 150.0f);
    // Being off centre tells the revives apart: the plain one keeps x at 5, while the two with a
    // target bring it back to 0.
    Skater().SetPosition({5.0f, 0.05f, 0.0f});
    c.revive();
    EXPECT_EQ(Skater().coins, 4) << c.how;
    EXPECT_FALSE(Skater().IsRunning()) << c.how;
    EXPECT_EQ(Skater().Velocity(), Vec3::Zero()) << c.how;
    EXPECT_FLOAT_EQ(Skater().Position().z, 0.0f) << c.how;
    EXPECT_FLOAT_EQ(CourseZ(), c.courseZ.value_or(before - 55.0f)) << c.how;
    EXPECT_FLOAT_EQ(Skater().Position().x, c.courseZ ? 0.0f : 5.0f) << c.how;
  }
}

TEST_F(TutorialRunTest, RidingIntoTheMistakeZoneSendsTheSkaterBackToTheStartOfTheSteeringStretch) {
  const testing::FailOnDevLogErrors noErrors;
  RideTo(815.0f);
  Skater().StartRunning();
  // Riding only raises CourseZ, so a value of 700 or less can only come from the rewind. The 600
  // frames, ten seconds, end the loop if the zone is never met.
  for (int frame = 0; frame < 600 && CourseZ() > 700.0f; ++frame) game.Frame();
  EXPECT_FLOAT_EQ(CourseZ(), 630.0f);
  EXPECT_FALSE(Skater().IsRunning());
}

TEST_F(TutorialRunTest, AnEasedPauseLetsTheSkaterRollOnForHalfASecondAnAbruptOneStopsItAtOnce) {
  struct Case {
    bool abrupt;
    float scaleAfterOneStep;
    bool stillMoving;
  };
  // The eased pause lowers the time scale by 2 per second, or 2/60 each frame. One step leaves
  // about 0.967, and zero is reached after 30 steps, half a second.
  for (const Case c : {Case{false, 1.0f - 2.0f / 60.0f, true}, Case{true, 0.0f, false}}) {
    Tutorial().ResetTutorial();
    Skater().StartRunning();
    // The run-up gives the skater enough speed for a single frame's travel to show in CourseZ.
    game.Seconds(3.0);
    Tutorial().PauseTutorial(c.abrupt);
    const float z = CourseZ();
    game.Frame();
    EXPECT_NEAR(Tutorial().GameTimeScale(), c.scaleAfterOneStep, 1e-5f) << "abrupt " << c.abrupt;
    EXPECT_EQ(CourseZ() > z, c.stillMoving) << "abrupt " << c.abrupt;
    // With the frame above this makes 31 steps, one more than the eased pause needs. The scale
    // must then be exactly zero, not just close to it.
    game.Seconds(0.5);
    EXPECT_EQ(Tutorial().GameTimeScale(), 0.0f);
    const float stopped = CourseZ();
    game.Seconds(1.0);
    EXPECT_FLOAT_EQ(CourseZ(), stopped) << "paused, the skater stands";
    Tutorial().ResumeTutorial();
    game.Seconds(0.5);
    EXPECT_EQ(Tutorial().GameTimeScale(), 1.0f);
  }
}

TEST_F(TutorialRunTest, TheTutorialNeverCountsADistanceAndCoinsItCollectsStayWithTheSkater) {
  Tutorial().ReviveTutorial(Named("__Start"));
  Skater().StartRunning();
  game.Seconds(6.0);
  // The start point is at 70, so at least 60 units have been ridden. A summed distance would be
  // far above the limit of 1 checked below.
  EXPECT_GT(CourseZ(), 130.0f);
  EXPECT_GE(Skater().coins, 1) << "the start stretch's coins lie straight ahead";
  EXPECT_LT(Skater().points.distanceTraveled, 1.0f) << "at most the last step's travel, never a sum";
  EXPECT_EQ(Course().activeTiles.size(), 1u) << "no tile is ever added";
}

TEST_F(TutorialRunTest, SteeringIsTakenOnTheGroundAndNotInTheAirUnlessOnTheDroneBoard) {
  Tutorial().ResetTutorial();
  Skater().StartRunning();
  game.Seconds(3.0);
  Tutorial().UpdateHorizontalInputNormalized(0.5f);
  EXPECT_GT(Skater().SteeringAmount(), 0.0f);
  Tutorial().MovePlayerUp();
  game.Seconds(0.3);
  ASSERT_FALSE(Skater().Grounded());
  // The sign shows whether the input was taken: steering was to the right, so an accepted -0.5
  // would turn the amount negative.
  Tutorial().UpdateHorizontalInputNormalized(-0.5f);
  EXPECT_GT(Skater().SteeringAmount(), 0.0f) << "no steering in the air";
  // No frame runs between setting the time left and steering, so the board cannot run out before
  // the check.
  Skater().points.droneBoardTimeLeft = 1.0f;
  Tutorial().UpdateHorizontalInputNormalized(-0.5f);
  EXPECT_LT(Skater().SteeringAmount(), 0.0f) << "the drone board steers in the air";
}

}  // namespace
}  // namespace gv::testing
