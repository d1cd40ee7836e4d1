/*
 * Drives the skater through scripted runs and checks how flips, grabs, grinds, wall rides,
 * manuals, slams and crashes are accepted, scored and let go. Input goes in through `run`,
 * TakeInputs makes the run consume it, Steps or Seconds advance time, and the result is read from
 * `skater->points`, Motion() and the character's animator. RecordCombos subscribes on the current
 * skater, so it follows Load and comes before the first trick that is to be counted. Many
 * expectations are exact scores, so the waits between inputs matter as much as the inputs.
 */
#include <cmath>
#include <functional>
#include <set>

#include "course/pieces/Loop.h"
#include "course/pieces/QuarterPipe.h"
#include "course/pieces/RampJumpMultiplier.h"
#include "tests/run/RunFixture.h"

namespace gv::test {
namespace {

class SkaterActionsTest : public RunFixture {
 protected:
  // The view does not own its characters, so callers compare it at once instead of keeping it
  // across steps.
  std::string_view CharacterState() { return CharacterAnimator().CurrentStateInfo().name; }

  /// Steps until the skater has left the ground and stands on it again (at most `limit` steps).
  void RideUntilGrounded(int limit = 300) {
    // One counter runs through both loops, so `limit` bounds the wait for take-off and the flight
    // together. Without the first loop, a call made while the floor still counts as touched would
    // return at once. Reaching the limit is not reported here; the caller's later expectations
    // have to show it.
    int i = 0;
    for (; i < limit && Motion().TouchedFloor(); ++i) Steps(1);
    for (; i < limit && !Motion().TouchedFloor(); ++i) Steps(1);
  }

  /// Jumps, taps for a second flip `tapAfter` seconds into the air and rides until the landing
  /// has played into the state machine.
  void JumpWithFlipAt(double tapAfter) {
    // The first tap comes from the ground and is the jump, which brings a flip of its own; the
    // second comes in the air and asks for another flip.
    run->MovePlayerUp();
    TakeInputs();
    Seconds(tapAfter);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on to
    // its own expectations.
    ASSERT_FALSE(Motion().TouchedFloor());
    run->MovePlayerUp();
    TakeInputs();
    RideUntilGrounded();
    Steps(2);
  }

  /// Drops the skater onto a rail along the course at x = 2 and rides until it grinds.
  void GrindARail() {
    // Position is the centre and the next value the full size: the rail spans x 1.9 to 2.1 and z 0
    // to 60, with its top at 1.2. The skater's box is 1.2 wide, so dropped at x = 2.4 it reaches
    // down to 1.8 and overlaps the rail although its centre is beside it.
    AddBox("RailBar", {2.0f, 1.1f, 30.0f}, {0.2f, 0.2f, 60.0f}, "Obj_Rail");
    skater->ResetPosition({2.4f, 3.0f, 0.0f});
    for (int i = 0; i < 120 && !skater->points.isGrinding; ++i) Steps(1);
    ASSERT_TRUE(skater->points.isGrinding);
  }

  /// Collects every combo the skater completes.
  void RecordCombos() {
    // Each combo is copied, because the reference belongs to the points code and tests read the
    // list long after the event.
    skater->points.ComboWasCompleted.Subscribe([this](const PointCombo& combo) { combos.push_back(combo); });
  }

  // In order of completion, so tests index it by landing. It starts empty because GoogleTest
  // builds a new fixture for each test.
  std::vector<PointCombo> combos;
};

TEST_F(SkaterActionsTest, RampJumpsRiseTheVerticalHeightTimesTheRampsMultiplier) {
  struct Case {
    float multiplier;  // 0: a ramp without a multiplier
    float rise;
  };
  // The rises to reach are 8.2 and 8.2 x 1.2 = 9.84. StartEngine and Load run again for each case,
  // so the ramp added belongs to that case alone.
  for (const Case& c : {Case{0.0f, 8.2f}, Case{1.2f, 8.2f * 1.2f}}) {
    StartEngine();
    Load();
    BoxVolume& ramp = AddSlope(25.0f, 12.0f, 30.0f, "Obj_Ramp");
    if (c.multiplier > 0.0f) ramp.GetNode().AddComponent<RampJumpMultiplier>().multiplier = c.multiplier;
    StartRunning();
    for (int i = 0; i < 600 && !Motion().IsGroundedOnRamp(); ++i) Steps(1);
    ASSERT_TRUE(Motion().IsGroundedOnRamp());
    Steps(5);
    // The first value is the height gained above the take-off point, the second the time in the
    // air.
    const float peak = JumpAndLand().first;
    // Stepping the arc loses about half a step of the take-off speed's rise.
    const float takeOffSpeed = std::sqrt(2.0f * c.rise * -Constants().player.gravity);
    EXPECT_NEAR(peak, c.rise - takeOffSpeed * kStep / 2, 0.03f) << "multiplier " << c.multiplier;
    EXPECT_GT(skater->points.GetTotalTrickPoints(TrickType::Grab), 0) << "a ramp jump starts with a grab";
  }
}

TEST_F(SkaterActionsTest, AFlipStillTurningAtTouchDownIsAStumbleAndASecondWithinTheWindowACrash) {
  Load();
  RecordCombos();
  StartRunning();
  Seconds(1);
  JumpAndLand();
  Steps(2);
  ASSERT_EQ(combos.size(), 1u);
  EXPECT_FALSE(combos[0].isStumble) << "the jump's own flip has played out before the landing";
  // One flip of 100 in a combo of one trick.
  EXPECT_EQ(skater->points.bestComboPoints, 100);

  Seconds(0.5);
  // The second flip starts at 0.6 s and would end at 1.05 s, 0.22 s after touch-down. The jump's
  // own flip is over at 0.45 s, so it does not block the tap.
  JumpWithFlipAt(0.6);  // the flip takes 0.45 s; the ollie lands 0.83 s after take-off
  ASSERT_EQ(combos.size(), 2u);
  EXPECT_TRUE(combos[1].isStumble);
  EXPECT_EQ(combos[1].GetPointsWithMultiplier(), 200) << "two flips halved: (50 + 50) x 2";
  EXPECT_TRUE(Motion().StumbleWindowOpen()) << "the stumble window is open";
  EXPECT_FALSE(Motion().HasLost());

  // No pause goes before this jump: its landing, some 0.83 s later, has to fall inside the window
  // the last stumble opened.
  JumpWithFlipAt(0.6);
  EXPECT_TRUE(Motion().HasLost()) << "a second bad landing within the window is a crash";
  ASSERT_EQ(combos.size(), 3u);
  EXPECT_TRUE(combos[2].isStumble) << "the stumble banks first; the crash then finds an empty combo";
}

TEST_F(SkaterActionsTest, AStumbleOnARailIsIgnoredAndAJumpOffItTakesTheRailSteering) {
  Load();
  RecordCombos();
  StartRunning();
  GrindARail();
  // Rail steering is an input separate from ordinary steering. While grinding it is only kept; the
  // jump below turns 0.5 into half the largest steering speed.
  run->UpdateRailHorizontalInputNormalized(0.5f);
  TakeInputs();
  Steps(20);
  // Called directly, since a grind offers no bad landing to cause it. Had it taken effect, the
  // combo would have been banked and the window opened.
  skater->Stumble();
  EXPECT_TRUE(combos.empty());
  EXPECT_FALSE(Motion().StumbleWindowOpen());
  ASSERT_EQ(skater->points.currentCombo.Size(), 1);
  EXPECT_EQ(skater->points.currentCombo.stack[0].type, TrickType::Grind);

  run->MovePlayerUp();
  TakeInputs();
  EXPECT_FLOAT_EQ(Motion().TargetVelocity().x, 0.5f * Constants().player.maxSteeringMagnitude);
  EXPECT_FLOAT_EQ(Motion().Velocity().y, Constants().player.JumpForce());
  EXPECT_EQ(sounds.Of(SoundType::Ollie_Rail).plays, 1);
  EXPECT_EQ(sounds.Of(SoundType::Ollie_Floor).plays, 0);
  RideUntilGrounded();
  Steps(2);
  ASSERT_EQ(combos.size(), 1u);
  const PointCombo& combo = combos[0];
  ASSERT_EQ(combo.Size(), 2);
  const Trick& grind = combo.stack[0];
  EXPECT_GT(grind.GetValue(), 10) << "the grind grew with the distance ground";
  EXPECT_EQ(combo.stack[1].type, TrickType::KickFlip);
  // The grind counts ten points per unit of value, the flip 100, and two tricks double the sum. A
  // grind of value 12 would give (120 + 100) x 2 = 440.
  EXPECT_EQ(skater->points.bestComboPoints, (grind.GetValue() * 10 + 100) * 2);
  EXPECT_GT(skater->points.longestGrindDistanceInGame, 10);
}

TEST_F(SkaterActionsTest, AWallRideCountsInTheComboAndAJumpPushesOffTheWall) {
  Load();
  RecordCombos();
  StartRunning();
  run->UpdateHorizontalInputNormalized(-1.0f);
  TakeInputs();
  Seconds(1);  // rolling along the course's left wall, still steering into it
  run->MovePlayerUp();
  TakeInputs();
  Steps(5);
  ASSERT_TRUE(skater->points.isWallRide);
  Seconds(0.5);  // the take-off flip has played; the wall holds the rider up meanwhile
  ASSERT_TRUE(skater->points.isWallRide);
  EXPECT_EQ(CharacterAnimator().GetInteger("Wall_Ride_Direction"), 0) << "the wall is on the left";

  // The same tap that asks for a flip in free air is a push-off here, because the skater is on the
  // wall.
  run->MovePlayerUp();
  TakeInputs();
  EXPECT_FLOAT_EQ(Motion().Velocity().y, Constants().player.JumpForce());
  EXPECT_FLOAT_EQ(Motion().TargetVelocity().x, Constants().player.wallRidePushOffForce) << "away from the wall";
  EXPECT_FALSE(skater->points.isWallRide);
  RideUntilGrounded();
  Steps(2);
  ASSERT_EQ(combos.size(), 1u);
  // The take-off flip, the wall ride and the push-off flip; the wall ride scores nothing itself.
  ASSERT_EQ(combos[0].Size(), 3);
  EXPECT_EQ(combos[0].GetTrickTypeCount(TrickType::WallRide), 1);
  // The wall ride adds no points but raises the multiplier: 200 x 3 = 600, where the two flips
  // alone would make 200 x 2 = 400.
  EXPECT_EQ(skater->points.bestComboPoints, (100 + 0 + 100) * 3);
}

TEST_F(SkaterActionsTest, AGrabIsRefusedTooCloseAboveTheFloorAndScoresUntilCancelled) {
  struct Case {
    float height;
    float verticalSpeed;
    bool accepted;
  };
  Load();
  StartRunning();
  // Falling at 20 the grab looks 4 units down for the floor; rising it never looks.
  for (const Case& c : {Case{3.0f, -20.0f, false}, Case{6.0f, -20.0f, true}, Case{0.5f, 5.0f, true}}) {
    // Drops the grab an earlier case may have left, so that `isGrab` below tells of this case
    // only.
    skater->CancelGrab();
    skater->ResetPosition({0.0f, c.height, 0.0f});
    Motion().SetVerticalSpeed(c.verticalSpeed);
    skater->PerformGrabTrick(5);
    EXPECT_EQ(skater->points.isGrab, c.accepted) << "at " << c.height;
    if (c.accepted) {
      EXPECT_FLOAT_EQ(CharacterAnimator().GetFloat("Grab_Type"), 5.0f);
    }
  }
  skater->ResetPosition({0.0f, 10.0f, 0.0f});
  Motion().SetVerticalSpeed(10.0f);
  skater->PerformGrabTrick(2);
  Steps(10);
  ASSERT_TRUE(skater->points.currentTrick.has_value());
  // `currentTrick` holds an index into the combo's stack, not the trick itself. The reference
  // points into that stack, so it is not read again once the grab is cancelled.
  const Trick& grab = skater->points.currentCombo.stack[*skater->points.currentTrick];
  EXPECT_EQ(grab.type, TrickType::Grab);
  EXPECT_GT(grab.value, 12.5f) << "the grab grew with the distance";
  skater->CancelGrab();
  Steps(1);
  EXPECT_FALSE(skater->points.currentTrick.has_value());
}

TEST_F(SkaterActionsTest, AManualLastsTheCombosManualTimeAndIsBankedAsItEnds) {
  Load();
  RecordCombos();
  StartRunning();
  Seconds(1);
  run->PerformManual();
  TakeInputs();
  Steps(5);
  EXPECT_EQ(CharacterState(), "Manual");
  // With the five steps above, about 0.08 s, this check falls some 0.12 s before the manual time
  // is spent and the next one some 0.28 s after it.
  Seconds(Constants().player.ManualTime() - 0.2);
  EXPECT_TRUE(skater->points.isInManual);
  EXPECT_TRUE(combos.empty());
  Seconds(0.4);
  EXPECT_FALSE(skater->points.isInManual) << "the combo's manual time is spent";
  ASSERT_EQ(combos.size(), 1u) << "leaving the manual lands it";
  ASSERT_EQ(combos[0].Size(), 1);
  const Trick& manual = combos[0].stack[0];
  EXPECT_EQ(manual.type, TrickType::Manual);
  EXPECT_GT(manual.GetValue(), 10 + 30);
  EXPECT_EQ(skater->points.bestComboPoints, manual.GetValue() * 6);
  EXPECT_FLOAT_EQ(skater->points.manualTimeLeft, Constants().player.ManualTime()) << "the next combo has its own";
}

TEST_F(SkaterActionsTest, TheRunReportsBankedCombosAndDistancePointsToThePointsMission) {
  Load();
  RecordCombos();
  StartRunning();
  Seconds(1);
  run->PerformManual();
  TakeInputs();
  Seconds(Constants().player.ManualTime() + 0.2);
  ASSERT_EQ(combos.size(), 1u);
  // Rules out a combo worth nothing, with which distance points alone would satisfy the comparison
  // below.
  ASSERT_GT(combos[0].GetPointsWithMultiplier(), 0);
  // A points mission counts combo points and distance points, which together are the score.
  EXPECT_EQ(MissionProgress(kPointsSlot), skater->points.score);
}

TEST_F(SkaterActionsTest, ASlamIsOnlyForTheAirAndLandsLikeAnyJump) {
  Load();
  RecordCombos();
  StartRunning();
  Seconds(1);
  // On the ground the tap must leave the vertical speed above `dropForce`; in the air, further
  // down, it sets the speed to exactly that value.
  run->MovePlayerDown();
  TakeInputs();
  EXPECT_GT(Motion().Velocity().y, Constants().player.dropForce) << "no slam on the ground";
  run->MovePlayerUp();
  TakeInputs();
  // Thirty steps are half a second: later than the flip's 0.45 s and earlier than the landing at
  // 0.83 s.
  Steps(30);  // past the jump's flip
  run->MovePlayerDown();
  TakeInputs();
  EXPECT_FLOAT_EQ(Motion().Velocity().y, Constants().player.dropForce);
  Steps(2);
  EXPECT_EQ(CharacterState(), "Slam");
  RideUntilGrounded();
  Steps(2);
  EXPECT_EQ(CharacterState(), "Land");
  ASSERT_EQ(combos.size(), 1u);
  EXPECT_FALSE(combos[0].isStumble);
}

TEST_F(SkaterActionsTest, ACrashInAGrabLeavesNoGrabBehindAndAHeadstartIgnoresCrashes) {
  Load();
  RecordCombos();
  StartRunning();
  skater->points.EnablePregameHeadstart();
  skater->Lose(Player::kLoseCrash);
  EXPECT_FALSE(Motion().HasLost()) << "nothing stops a headstart";
  // Spending the headstart's distance by hand ends its protection, so the second Lose below
  // counts.
  skater->points.headstartDistanceLeft = 0.0f;

  run->MovePlayerUp();
  TakeInputs();
  Steps(10);
  skater->PerformGrabTrick(1);
  Steps(5);
  ASSERT_TRUE(skater->points.isGrab);
  skater->Lose(Player::kLoseCrash);
  ASSERT_TRUE(Motion().HasLost());
  ASSERT_EQ(combos.size(), 1u);
  EXPECT_TRUE(combos[0].isLost);
  EXPECT_EQ(combos[0].GetTrickTypeCount(TrickType::Grab), 1);
  // Only distance points are left in the score, which shows that the grab's points were dropped
  // with the combo.
  EXPECT_EQ(skater->points.score, skater->points.roundedTotalDistancePoints) << "a lost combo scores nothing";
  EXPECT_GT(skater->points.GetTotalTrickPoints(TrickType::Grab), 0) << "but still counts toward the totals";
  Steps(10);
  run->ReviveGame();
  Seconds(1);
  EXPECT_EQ(skater->points.currentCombo.Size(), 0) << "no grab carried over the crash";
  // Still one: neither the revival nor the ride after it banks the grab a second time.
  EXPECT_EQ(combos.size(), 1u);
}

TEST_F(SkaterActionsTest, NoJumpOnALoopOrAPipeAndEveryResetLetsGoOfThem) {
  Load();
  StartRunning();
  // A pipe whose curve starts at the skater, its foot 1 above the skater's floor so that the
  // skater is below the curve and rides it, and a loop; both taken the way their triggers do.
  Scene& scene = engine->GetScene();
  Node& foot = scene.CreateNode("PipeFoot");
  foot.SetWorldPosition({0.0f, 1.0f, 0.0f});
  Node& pipeNode = scene.CreateNode("Pipe", &foot);
  QuarterPipe& pipe = pipeNode.AddComponent<QuarterPipe>();
  pipe.width = 4.0f;
  BoxVolume& pipeVolume = pipeNode.AddComponent<BoxVolume>();
  pipeVolume.isTrigger = true;
  Node& loopNode = scene.CreateNode("Loop");
  Loop& loop = loopNode.AddComponent<Loop>();
  BoxVolume& loopVolume = loopNode.AddComponent<BoxVolume>();
  loopVolume.isTrigger = true;
  loop.loopCollider = CompRef<BoxVolume>(&loopVolume);
  loop.circumference = 10.0f;
  struct Case {
    const char* reset;
    std::function<void(Player&)> apply;
  };
  const Case cases[] = {{"ResetSetup", [](Player& p) { p.ResetSetup(); }},
                        {"Recover", [](Player& p) { p.Recover(); }},
                        {"Revive", [](Player& p) { p.Revive(); }}};
  for (const Case& c : cases) {
    // Both rides are tried with each reset, six rounds in all. A round relies on the reset of the
    // one before to have let go of the pipe or loop.
    for (const bool onLoop : {false, true}) {
      if (onLoop) {
        Motion().EnterLoop(loop);
      } else {
        Motion().HandleQuaterPipe(pipeVolume);
      }
      ASSERT_TRUE(onLoop ? Motion().RidesLoop() : Motion().RidesQuarterPipe()) << c.reset;
      // Controls are switched on so that the ride, not disabled controls, is what refuses the
      // jump. With the speed set to zero, a jump that got through would show at once.
      Motion().ActivateControls();
      Motion().SetVerticalSpeed(0.0f);
      run->MovePlayerUp();
      TakeInputs();
      EXPECT_FLOAT_EQ(Motion().Velocity().y, 0.0f) << (onLoop ? "loop" : "pipe");
      c.apply(*skater);
      EXPECT_FALSE(Motion().RidesLoop() || Motion().RidesQuarterPipe()) << c.reset;
    }
  }
}

TEST_F(SkaterActionsTest, RandomTricksNeverRepeatTheLastOne) {
  Load();
  StartRunning();
  std::set<int> kicks;
  std::set<int> grabs;
  // Nothing is stepped between draws. A trick that is refused is still remembered as the last one,
  // so the choice can be tested without jumping.
  for (int i = 0; i < 60; ++i) {
    const int lastKick = skater->lastKickTrick;
    const int lastGrab = skater->lastGrabTrick;
    skater->PerformRandomKickTrick();
    skater->PerformRandomGrabTrick();
    EXPECT_NE(skater->lastKickTrick, lastKick);
    EXPECT_NE(skater->lastGrabTrick, lastGrab);
    kicks.insert(skater->lastKickTrick);
    grabs.insert(skater->lastGrabTrick);
  }
  EXPECT_EQ(kicks, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(grabs, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  const int lastKick = skater->lastKickTrick;
  // Without this, a grab left from the loop could pass for the one the pipe launch starts.
  skater->CancelGrab();
  skater->JumpFromQuarterpipe();
  EXPECT_TRUE(skater->points.isGrab) << "a pipe launch grabs";
  EXPECT_NE(skater->lastKickTrick, lastKick);
}

}  // namespace
}  // namespace gv::test
