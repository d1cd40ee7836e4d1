/*
 * Checks how the skater moves over the course: speed, steering, jumps, slopes, walls, rails,
 * ledges and crashes. The course moves instead of the skater, so forward travel shows as a falling
 * `shifted.z` while the skater's own z stays at zero; height and sideways position are read from
 * the skater. A typical test loads, places boxes or slopes, starts running, and then steps for a
 * fixed time or until an event with a cap on the steps. A step is a sixtieth of a second. Expected
 * positions are worked out from box faces, the skater's half width of 0.6 and the mover's shell.
 */
#include <algorithm>
#include <cmath>

#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/math/Trig.h"
#include "core/physics/Ragdoll.h"
#include "persistence/DB.h"
#include "tests/run/RunFixture.h"

namespace gv::test {
namespace {

using SkaterMotionTest = RunFixture;

TEST_F(SkaterMotionTest, RidingShiftsTheCourseWhileTheSkaterStaysAtZero) {
  Load();
  StartRunning();
  Seconds(5);
  const Vec3 body = skater->Position();
  EXPECT_FLOAT_EQ(body.z, 0.0f);
  // The mover keeps a gap of one shell radius to what it touches, so a skater at rest stands that
  // much above the floor and not on zero.
  EXPECT_NEAR(body.y, SkaterMover::kShellRadius, 1e-4);
  EXPECT_TRUE(skater->Grounded());
  const float distance = skater->points.distanceTraveled;
  EXPECT_GT(distance, 100.0f);
  EXPECT_NEAR(shifted.z, -distance, 1e-2);
  // Halves go to the even neighbour: a distance of 100.5 counts as 100 and 101.5 as 102.
  EXPECT_EQ(MissionProgress(kTravelSlot), RoundHalfEven(distance)) << "missions count whole units";
}

TEST_F(SkaterMotionTest, ForwardSpeedFollowsTheRampToItsMaximumAtMaxSpeedDistance) {
  Load();
  PlayerDataModule& tuning = Constants().player;
  tuning.acceleration = 1e6f;  // the speed takes its target at once
  const float rampEnd = tuning.maxSpeedDistance;
  struct Case {
    float distance;
    float speed;
  };
  // The speed grows linearly with distance: the start speed at 0, the mean of both speeds halfway,
  // the maximum at the ramp's end, and no more than that at three times the distance.
  for (const Case& c : {Case{0.0f, tuning.startSpeed},
                        Case{rampEnd / 2, (tuning.startSpeed + tuning.maxSpeed) / 2},
                        Case{rampEnd, tuning.maxSpeed}, Case{rampEnd * 3, tuning.maxSpeed}}) {
    skater->points.distanceTraveled = c.distance;
    Steps(1);
    EXPECT_NEAR(Motion().TargetVelocity().z, 0.0f, 1e-6) << "no speed before the start";
    run->StartGame();
    Steps(1);
    EXPECT_NEAR(Motion().Velocity().z, c.speed, 1e-3f) << "at distance " << c.distance;
    // Takes the run back to before its start. Without it the next case would already be moving
    // when it checks for zero speed.
    run->ResetGame();
  }
}

TEST_F(SkaterMotionTest, SteeringStopsAtTheSideWallsWithoutAWallRide) {
  Load();
  StartRunning();
  // The second pass starts at the right wall, so its two seconds have to cover the whole width of
  // the course.
  for (float side : {1.0f, -1.0f}) {
    run->UpdateHorizontalInputNormalized(side);
    TakeInputs();
    Seconds(2);
    // The wall's inner face is at 15; the box is 1.2 wide and keeps its skin.
    EXPECT_NEAR(skater->Position().x, side * (15.0f - 0.6f - SkaterMover::kShellRadius), 1e-3);
    EXPECT_FLOAT_EQ(Motion().Velocity().x, 0.0f);
    EXPECT_FALSE(skater->points.isWallRide);
    EXPECT_FALSE(Motion().HasLost());
  }
}

TEST_F(SkaterMotionTest, SteeringIntoAWallInTheAirStopsAndRidesOnlySideWalls) {
  struct Case {
    const char* tag;
    bool wallRide;
  };
  for (const Case& c : {Case{"Obj_SideWall", true}, Case{"", false}}) {
    StartEngine();
    Load();
    AddBox("Floor", {0, -0.5f, 100}, {60, 1, 400});
    // The wall is 1 thick around x = -4.5, so its face towards the skater is at -4. The skater
    // stops half its width and one shell short of it, near -3.4.
    AddBox("Wall", {-4.5f, 6, 100}, {1, 12, 400}, c.tag);
    StartRunning();
    Seconds(1);
    run->MovePlayerUp();
    TakeInputs();
    // The skater must be off the ground first; against a side wall on the ground it stops without
    // a wall ride.
    Steps(3);
    skater->SetSteeringAmount(-Constants().player.maxSteeringMagnitude);
    Seconds(0.3);
    EXPECT_NEAR(skater->Position().x, -4.0f + 0.6f + SkaterMover::kShellRadius, 1e-3) << c.tag;
    EXPECT_FLOAT_EQ(skater->SteeringAmount(), 0.0f) << c.tag;
    EXPECT_EQ(skater->points.isWallRide, c.wallRide) << c.tag;
    if (c.wallRide) {
      EXPECT_TRUE(Motion().IsWallRideOnLeft());
    }
  }
}

TEST_F(SkaterMotionTest, AnOllieRisesAboutFiveAndAHardLandingIsHeard) {
  Load();
  StartRunning();
  Seconds(3);
  const auto [peak, airTime] = JumpAndLand();
  // The ollie's take-off speed gives 5.2 in continuous time; the step loses half a step of rise.
  EXPECT_NEAR(peak, 5.2f, 0.25f);
  EXPECT_NEAR(airTime, 0.83f, 0.05f);
  EXPECT_EQ(sounds.Of(SoundType::Ollie_Floor).plays, 1);
  EXPECT_EQ(sounds.Of(SoundType::Land_Floor).plays, 1);
  EXPECT_EQ(skater->points.tricksPerformedInGame, 1) << "the jump's kick trick, banked on landing";
  EXPECT_NE(engine->GetScene().FindNodeByName("LandingDust"), nullptr);
}

TEST_F(SkaterMotionTest, ABoughtOllieLevelRaisesTheOllie) {
  Load();
  StartRunning();
  const float basePeak = JumpAndLand().first;
  GameData& saved = *GameData::Shared();
  // The level is saved between the two jumps, so the second has to pick it up without a new run.
  DB::BatchSave(saved, [&] { saved.UpgradeOllie.SetValue(10); });
  Seconds(0.5);
  // Taking the difference of two measured peaks cancels most of the height that stepping loses,
  // which allows a tolerance of 0.05 instead of the 0.25 used for a single peak.
  EXPECT_NEAR(JumpAndLand().first - basePeak, 0.5f, 0.05f) << "level 10 rises 5.7 where level 0 rises 5.2";
}

TEST_F(SkaterMotionTest, SoftLandingsAreSilent) {
  Load();
  StartRunning();
  Motion().SetPosition({0, 2.0f, 0});  // a fall of 2 reaches about 15 units/s
  Seconds(1);
  EXPECT_TRUE(Motion().TouchedFloor());
  // An ollie falls from about 5.2, which gives some 1.6 times the speed of this fall, and that
  // landing is heard. The limit for the sound lies between the two.
  EXPECT_EQ(sounds.Of(SoundType::Land_Floor).plays, 0);
}

TEST_F(SkaterMotionTest, JumpsWaitForTheStartAndATapInTheAirIsATrick) {
  Load();
  run->MovePlayerUp();
  TakeInputs();
  Steps(2);
  EXPECT_TRUE(Motion().TouchedFloor()) << "no jump before the start animation";
  StartRunning();
  // The higher jump buys air time: the second tap comes more than a second after take-off, when a
  // plain ollie of 0.83 s would be down again.
  skater->points.EnableSuperJump();
  run->MovePlayerUp();
  TakeInputs();
  EXPECT_FLOAT_EQ(Motion().Velocity().y, Constants().player.SuperJumpForce());
  Steps(5);
  ASSERT_FALSE(Motion().TouchedFloor());
  const int firstTrick = skater->lastKickTrick;
  run->MovePlayerUp();  // within the cooldown of the jump's own kick flip
  TakeInputs();
  EXPECT_EQ(skater->points.currentCombo.Size(), 1);
  EXPECT_NE(skater->lastKickTrick, firstTrick) << "a refused trick is still remembered";
  Seconds(1.0);
  ASSERT_FALSE(Motion().TouchedFloor());
  // Read just before the tap and compared exactly after it, which works because TakeInputs
  // consumes input without letting gravity act.
  const float verticalSpeed = Motion().Velocity().y;
  run->MovePlayerUp();
  TakeInputs();
  EXPECT_EQ(skater->points.currentCombo.Size(), 2);
  EXPECT_FLOAT_EQ(Motion().Velocity().y, verticalSpeed) << "no double jump";
}

TEST_F(SkaterMotionTest, RampJumpsFlyAtTheVerticalTakeOffSpeed) {
  Load();
  AddSlope(25.0f, 12.0f, 30.0f, "Obj_Ramp");
  StartRunning();
  for (int i = 0; i < 600 && !Motion().IsGroundedOnRamp(); ++i) Steps(1);
  ASSERT_TRUE(Motion().IsGroundedOnRamp());
  Steps(10);
  run->MovePlayerUp();
  TakeInputs();
  EXPECT_FLOAT_EQ(Motion().Velocity().y, Constants().player.VerticalForce());
  EXPECT_TRUE(skater->points.isGrab) << "a ramp jump starts with a grab";
}

TEST_F(SkaterMotionTest, ASlopeIsClimbedAndOnlyAnUntaggedOneIsSteppedUp) {
  struct Case {
    const char* tag;
    bool fullShiftOnContact;  // a step-up shifts the scene by the whole forward move
  };
  for (const Case& c : {Case{"", true}, Case{"Obj_Ramp", false}}) {
    StartEngine();
    Load();
    AddSlope(40.0f, 15.0f, 30.0f, c.tag);
    StartRunning();
    Seconds(1);
    // Both stay zero if the slope is not reached within the loop, and the ASSERT_GT below then
    // fails instead of comparing nothing with nothing.
    float shiftOnContact = 0.0f;
    float forwardMove = 0.0f;
    for (int i = 0; i < 600; ++i) {
      const float before = shifted.z;
      Steps(1);
      // The first step that lifts the skater clear of its resting height is the contact.
      // `shifted.z` falls as the skater advances, so the old value minus the new one is the
      // distance covered in that step.
      if (skater->Position().y > 0.06f) {
        shiftOnContact = before - shifted.z;
        forwardMove = Motion().Velocity().z * kStep;
        break;
      }
    }
    ASSERT_GT(forwardMove, 0.0f) << c.tag;
    // Compares two truths: the untagged slope has to shift by the full move, and the tagged ramp
    // has to fall short of it by at least 0.0001.
    EXPECT_EQ(std::fabs(shiftOnContact - forwardMove) < 1e-4f, c.fullShiftOnContact) << c.tag;
    Seconds(0.5);
    EXPECT_GT(skater->Position().y, 2.0f) << c.tag;
    EXPECT_FALSE(Motion().HasLost()) << c.tag;
  }
}

TEST_F(SkaterMotionTest, FacesAndTooSteepSlopesAheadAreCrashes) {
  struct Case {
    const char* what;
    float slopeDegrees;  // 90: a plain block
    const char* logged;
  };
  for (const Case& c : {Case{"block", 90.0f, "Crashed into Obstacle"},
                        Case{"steep slope", 76.0f, "Obstacle: Object hit while on ramp."}}) {
    StartEngine();
    Load();
    if (c.slopeDegrees == 90.0f) {
      AddBox("Obstacle", {0, 1.5f, 30}, {6, 3, 2});
    } else {
      // The slope gets the block's name because the expected log line starts with the name of the
      // node that was hit.
      AddSlope(30.0f, c.slopeDegrees, 4.0f, "").GetNode().SetName("Obstacle");
    }
    int lostEvents = 0;
    skater->PlayerLost.Subscribe([&] { ++lostEvents; });
    // Clears what earlier cases logged, so the expected line can only come from this crash.
    DevLog::Clear();
    StartRunning();
    Seconds(3);
    EXPECT_TRUE(Motion().HasLost()) << c.what;
    EXPECT_EQ(lostEvents, 1) << c.what;
    EXPECT_FLOAT_EQ(skater->points.energyFill, -1.0f) << c.what;
    EXPECT_EQ(MissionProgress(kBailSlot), 1) << c.what;
    EXPECT_TRUE(Animations().IsRagdollActive()) << c.what;
    EXPECT_TRUE(DevLog::Contains(c.logged)) << c.what;
    const float distance = skater->points.distanceTraveled;
    Seconds(1);
    EXPECT_FLOAT_EQ(skater->points.distanceTraveled, distance) << "a crashed skater does not move on";
  }
}

TEST_F(SkaterMotionTest, AFrontCrashIsHeardAndLeavesABurst) {
  Load();
  AddBox("Obstacle", {0, 1.5f, 20}, {6, 3, 2});
  StartRunning();
  for (int i = 0; i < 300 && !Motion().HasLost(); ++i) Steps(1);
  ASSERT_TRUE(Motion().HasLost());
  EXPECT_EQ(sounds.Of(SoundType::Crash).plays, 1);
  EXPECT_NE(engine->GetScene().FindNodeByName("CrashBurst"), nullptr);
  Ragdoll& rider = *Animations().characterRagdoll.Get();
  EXPECT_TRUE(rider.IsDynamic() && Animations().boardRagdoll->IsDynamic()) << "rider and board fall";
  Seconds(2);
  EXPECT_EQ(engine->GetScene().FindNodeByName("CrashBurst"), nullptr) << "the effect removes itself";
  const Vec3 hips = rider.rbs.front()->GetNode().WorldPosition();
  // Position plus one up is roughly where a standing rider's hips would be; half a unit away from
  // it means the doll has moved on its own.
  EXPECT_GT(Distance(hips, skater->Position() + Vec3{0, 1, 0}), 0.5f) << "the rag doll left the body";
  const Vec3 shadow = skater->GetNode().FindChild("Shadow")->WorldPosition();
  EXPECT_LT(Distance(shadow, hips + Vec3{0, 5.5f, 0}), 0.5f)
      << "the shadow stays over the fallen rider";
  run->ReviveGame();
  EXPECT_FALSE(rider.IsDynamic());
}

TEST_F(SkaterMotionTest, MovesTooShortToSweepGoTheFullWayWithoutContact) {
  Load();
  StartRunning();
  // Half the skater's depth, the gap and half the box add up to 1.12, which puts the box's near
  // face at 0.62, 0.02 ahead of the skater's front at 0.6.
  AddBox("Touching", {0, 1.2f, 0.6f + 0.02f + 0.5f}, {4, 2, 1});  // 0.02 ahead of the skater's front
  const float shift = shifted.z;
  Motion().Movement({0, 0, 0.001f}, MovementDirection::Z);
  EXPECT_NEAR(shifted.z - shift, -0.001f, 1e-6);
  EXPECT_FALSE(Motion().HasLost());
  // About 0.019 of the gap is left and the move is only 0.01, yet it counts as a hit: a swept move
  // also meets what lies just beyond its end.
  Motion().Movement({0, 0, 0.01f}, MovementDirection::Z);
  EXPECT_TRUE(Motion().HasLost()) << "a longer move is swept and meets the face";
}

TEST_F(SkaterMotionTest, LandingOnARailGrindsAlongItsLineWithoutSteering) {
  Load();
  StartRunning();
  // The rail runs from z = -1 to 29 with its top at 1.2, so the skater lands on it at once and
  // reaches its end within the second loop below.
  AddBox("RailBar", {2.0f, 1.1f, 14.0f}, {0.2f, 0.2f, 30.0f}, "Obj_Rail");
  skater->ResetPosition({2.4f, 3.0f, 0.0f});  // in the air above the rail
  for (int i = 0; i < 120 && !skater->points.isGrinding; ++i) Steps(1);
  ASSERT_TRUE(skater->points.isGrinding);
  EXPECT_FLOAT_EQ(skater->Position().x, 2.0f) << "on the rail's line";
  EXPECT_NEAR(skater->Position().y, 1.2f + SkaterMover::kShellRadius, 1e-4);
  // Ordinary steering is given at full strength and must not move the skater; the rail input after
  // it only feeds the factor for a jump off the rail.
  run->UpdateHorizontalInputNormalized(1.0f);
  TakeInputs();
  run->UpdateRailHorizontalInputNormalized(0.5f);
  TakeInputs();
  Steps(10);
  EXPECT_TRUE(skater->points.isGrinding);
  EXPECT_FLOAT_EQ(skater->Position().x, 2.0f) << "a grinding skater cannot steer";
  EXPECT_GT(Motion().RailJumpXFactor(), 0.0f);
  for (int i = 0; i < 120 && skater->points.isGrinding; ++i) Steps(1);
  EXPECT_FALSE(skater->points.isGrinding) << "the rail ended";
  Steps(1);
  EXPECT_FLOAT_EQ(Motion().RailJumpXFactor(), 0.0f) << "rail steering is cleared off the rail";
}

TEST_F(SkaterMotionTest, RunningOutOfEnergyRollsToAStopAndEndsTheRun) {
  Load();
  StartRunning();
  Seconds(2);
  skater->points.energyFill = 0.0f;
  // Three seconds are allowed, since the skater has to roll out before the run counts as lost.
  for (int i = 0; i < 180 && !Motion().HasLost(); ++i) Steps(1);
  ASSERT_TRUE(Motion().HasLost());
  EXPECT_FLOAT_EQ(Motion().TargetVelocity().z, 0.0f);
  EXPECT_TRUE(CharacterAnimator().GetBool("NoTime"));
  EXPECT_FALSE(Animations().IsRagdollActive()) << "out of time is not a fall";
}

TEST_F(SkaterMotionTest, GroundedHoldsForATenthOfASecondAfterRollingOffAnEdge) {
  Load();
  AddBox("Ledge", {0, 4.5f, 10}, {30, 1, 40});  // top at 5, ends at z = 30
  AddBox("Below", {0, -0.5f, 100}, {30, 1, 400});
  skater->ResetPosition({0, 5.05f, 0});
  StartRunning();
  // -1 means the edge has not been reached. It becomes 0 at the first step that finds no floor
  // while falling, and each step still reported as grounded adds one. Six steps are 0.1 s; a
  // skater that missed the edge would leave -1 and fail.
  int stepsOffTheEdge = -1;
  for (int i = 0; i < 600; ++i) {
    Steps(1);
    if (stepsOffTheEdge < 0 && !Motion().TouchedFloor() && Motion().Velocity().y < 0) stepsOffTheEdge = 0;
    if (stepsOffTheEdge >= 0) {
      if (!skater->Grounded()) break;
      ++stepsOffTheEdge;
    }
  }
  EXPECT_EQ(stepsOffTheEdge, 6);
}

TEST_F(SkaterMotionTest, TheSkaterFacesBackwardUntilItStartsAndLeansIntoTurns) {
  Load();
  Steps(3);
  // The turn is made on this child node, so the skater's own node tells nothing about which way
  // the figure faces.
  const Node& art = *skater->GetNode().FindChild("Art");
  EXPECT_NEAR(art.WorldRotation().EulerAngles().y, 180.0f, 1e-3);
  StartRunning();
  // The turn takes 1 / 1.5 s, about 0.67 s, so it is well over by then.
  Seconds(1.5);
  EXPECT_LT(Angle(art.LocalRotation(), Quat::Identity()), 2.0f) << "turned around within 1 / 1.5 s";
  run->UpdateHorizontalInputNormalized(1.0f);
  TakeInputs();
  Steps(3);
  EXPECT_LT(Motion().StabilityTiltZ(), -5.0f) << "steering right rolls the skater";
  EXPECT_GT(Motion().YRotation(), 10.0f) << "and heads it right";
}

}  // namespace
}  // namespace gv::test
