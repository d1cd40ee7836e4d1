/*
 * Drives a whole run from load to crash, revive and restart, and checks what the run controller
 * does at each stage. A test loads the scene, starts the run, then calls the controller as the HUD
 * would or changes points and settings directly. Fixed steps carry the ride on, and the results
 * are read back from the skater, its motion, the spawner, the camera and the saved data. Some
 * calls act at once, while moves and steering wait until the run takes its inputs, so those are
 * followed by TakeInputs or a step before a check. Loading comes first, because the run, the
 * skater and the course belong to the loaded scene.
 */
#include <cmath>

#include "tests/support/FailOnDevLogErrors.h"
#include "core/graphics/ShaderGlobals.h"
#include "persistence/DB.h"
#include "persistence/SettingsData.h"
#include "run/control/FadeCover.h"
#include "run/replay/RecordingPlayback.h"
#include "tests/run/FakeRival.h"
#include "tests/run/RunFixture.h"
#include "tutorial/TutorialRun.h"

namespace gv::test {
namespace {

/// Everything a pause must hold still, compared bit for bit.
struct RunState {
  Vec3 position, velocity, targetVelocity, courseShift, pivot;
  float distance, energy, gameEndTimer, pregameTimer, startDelay, animatorTime;
  int score;
  // Compares member by member with exact float equality and no tolerance. A field added to the
  // struct joins the comparison by itself, but Capture has to fill it too.
  bool operator==(const RunState&) const = default;
};

class GameplayControllerTest : public RunFixture {
 protected:
  // The values are matched to the fields by position, so their order must follow the declarations.
  // Two swapped floats would still compile and would compare under the wrong names.
  RunState Capture() {
    return {skater->Position(),
            Motion().Velocity(),
            Motion().TargetVelocity(),
            shifted,
            run->Camera().Pivot()->WorldPosition(),
            skater->points.distanceTraveled,
            skater->points.energyFill,
            run->GameEndTimer(),
            run->PregamePowerupsTimer(),
            run->Camera().StartDelay(),
            CharacterAnimator().CurrentStateInfo().time,
            skater->points.score};
  }

  // The node hangs under the run's own node and is handed to the spawner before it gets its
  // component. The reference is good only until the rival is destroyed, so a test that expects
  // that keeps a NodeRef instead.
  FakeRival& AddRival(float z) {
    Node& node = engine->GetScene().CreateNode("Rival", &run->GetNode());
    node.SetWorldPosition({3, 0.05f, z});
    run->Spawner().AddRival(node);
    return node.AddComponent<FakeRival>();
  }

  /// Rides into a block across the course; the block is gone afterwards, as a rebuilt course
  /// would not have it at the same place.
  void CrashIntoABlock() {
    // Centred at 1.5 and 3 high, the block stands from the floor at 0 up to 3, and its 30 of width
    // reach from -15 to 15, so the skater meets it without being steered.
    BoxVolume& block = AddBox("Block", {0, 1.5f, 25}, {30, 3, 2});
    // The limit of 600 steps, ten seconds at 60 steps a second, keeps a ride that misses the block
    // from looping forever; the assertion below then reports it.
    for (int i = 0; i < 600 && !Motion().HasLost(); ++i) Steps(1);
    engine->GetScene().Destroy(block.GetNode());
    // A failed assertion here leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(Motion().HasLost());
  }
};

// Two rides of four seconds are compared: one straight through, one with a pause of three seconds
// in its middle. They match only if the pause neither moves anything nor loses or adds a step.
TEST_F(GameplayControllerTest, PauseHoldsTheRunStillAndResumeContinuesItExactly) {
  Load();
  StartRunning();
  Seconds(2);
  // The four seconds are split just as in the second ride, so any rounding of seconds to steps
  // falls the same way in both.
  Seconds(2);
  const RunState unpaused = Capture();

  // The second ride starts on a new engine. The first ride's state was captured by value and so
  // stays usable.
  StartEngine();
  Load();
  StartRunning();
  Seconds(2);
  run->PauseGame();
  // Captured with no step after the pause, so the checks below also show that the pause takes hold
  // within the call itself.
  const RunState atPause = Capture();
  EXPECT_TRUE(sounds.listenerPaused);
  EXPECT_FLOAT_EQ(CharacterAnimator().PlaybackSpeed(), 0.0f);
  Seconds(3);
  EXPECT_EQ(Capture(), atPause);
  run->ResumeGame();
  EXPECT_FALSE(sounds.listenerPaused);
  Seconds(2);
  EXPECT_EQ(Capture(), unpaused);
}

// Covers both ways back to a new run: a reset, which leaves the skater waiting for the start, and
// a restart, which sets it running again at once.
TEST_F(GameplayControllerTest, ResetAndRestartClearTheRun) {
  Load();
  int resets = 0;
  run->GameDidReset.Subscribe([&] { ++resets; });
  StartRunning();
  FakeRival& rival = AddRival(20);
  // This reference turns false once the node is destroyed, which makes it the means to check the
  // rival after the reset; `rival` itself must not be touched by then.
  const NodeRef rivalNode(&rival.GetNode());
  CrashIntoABlock();

  run->ResetGame();
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(rivalNode) << "rivals are destroyed";
  EXPECT_TRUE(run->Spawner().RivalNodes().empty());
  EXPECT_EQ(course->activeTiles.size(), 1u) << "a fresh course: the start tile only";
  EXPECT_EQ(FirstTile().Name(), "Tile_TestStart");
  EXPECT_FLOAT_EQ(FirstTile().WorldPosition().z, Constants().environment.minZ);
  EXPECT_FALSE(skater->IsRunning());
  EXPECT_FALSE(Motion().HasLost());
  EXPECT_EQ(skater->Position(), Constants().player.startPosition);
  EXPECT_FLOAT_EQ(skater->points.distanceTraveled, 0.0f);
  EXPECT_EQ(skater->points.score, 0);
  EXPECT_FLOAT_EQ(skater->points.energyFill, Constants().player.maxEnergy);
  // The mark starts a quarter of a spacing below zero: with a spacing of 100 it would be -25.
  EXPECT_FLOAT_EQ(run->LastPowerupZ(), -0.25f * Constants().gamePowerups.inGamePowerupSpacing);
  EXPECT_FLOAT_EQ(run->LastDailyChallengeZ(), 0.0f);
  EXPECT_FLOAT_EQ(run->Camera().StartDelay(), 0.0f);
  Seconds(1);
  EXPECT_FLOAT_EQ(skater->points.distanceTraveled, 0.0f) << "a reset run waits for the start";

  // A restart from the revive offer, its countdown running.
  StartRunning();
  CrashIntoABlock();
  // Half a second past the end delay, so the revive countdown is surely running when the restart
  // comes.
  Seconds(Constants().player.gameEndDelay + 0.5);
  ASSERT_TRUE(run->ShouldCountDownGameEndTimer());
  run->RestartGame();
  EXPECT_EQ(resets, 2);
  EXPECT_TRUE(skater->IsRunning());
  EXPECT_FALSE(run->ShouldCountDownGameEndTimer());
  // Both timers must be full again; a countdown left over from the last run would cut the next
  // revive offer short.
  EXPECT_FLOAT_EQ(run->GameEndTimer(), Constants().player.gameEndDelay);
  EXPECT_FLOAT_EQ(run->GameReviveTimer(), Constants().player.gameReviveTime);
  EXPECT_TRUE(run->IsHeadstartAvailable() && run->IsScoreBoosterAvailable());
  Seconds(3);
  EXPECT_GT(skater->points.distanceTraveled, 10.0f);
}

TEST_F(GameplayControllerTest, AFinalCrashOffersTheReviveOnceAndReviveRidesOnFromTheReviveTile) {
  Load();
  int offers = 0;
  run->ReviveShouldOpen.Subscribe([&] { ++offers; });
  StartRunning();
  CrashIntoABlock();
  const PlayerDataModule& tuning = Constants().player;
  // The two waits bracket the delay: at 0.1 s before its end there is no offer yet, and 0.2 s
  // later, 0.1 s past it, there is exactly one.
  Seconds(tuning.gameEndDelay - 0.1);
  EXPECT_EQ(offers, 0);
  Seconds(0.2);
  EXPECT_EQ(offers, 1);
  run->HoldReviveCountdown(true);  // a sub-screen of the revive offer is open
  const float held = run->GameReviveTimer();
  Seconds(1);
  EXPECT_FLOAT_EQ(run->GameReviveTimer(), held);
  run->HoldReviveCountdown(false);
  // The time under the hold did not count, so the full revive time is waited out here. The timer
  // running down must not raise the offer a second time.
  Seconds(tuning.gameReviveTime);
  EXPECT_LE(run->GameReviveTimer(), 0.0f);
  EXPECT_EQ(offers, 1);

  // Added only after the crash, so that the revive has a rival to clear away.
  AddRival(40);
  run->ReviveGame();
  EXPECT_TRUE(run->Spawner().RivalNodes().empty());
  EXPECT_EQ(TileAt(0.0f).Name(), "Tile_TestRevive") << "the skater is back on the revive tile";
  // A revived course is laid from reviveStartZ, not from minZ as after a reset.
  EXPECT_FLOAT_EQ(FirstTile().WorldPosition().z, Constants().environment.reviveStartZ);
  EXPECT_FALSE(Motion().HasLost());
  EXPECT_FLOAT_EQ(skater->points.energyFill, tuning.maxEnergy);
  EXPECT_FLOAT_EQ(run->GameReviveTimer(), tuning.gameReviveTime);
  EXPECT_FALSE(run->ShouldCountDownGameEndTimer());
  EXPECT_EQ(skater->Position(), tuning.revivePosition);
  // The distance is measured on from the revive, so the check below shows new riding and not what
  // was ridden before the crash.
  const float distance = skater->points.distanceTraveled;
  Seconds(2);
  EXPECT_TRUE(Motion().TouchedFloor()) << "the revive tile is under the skater";
  EXPECT_GT(skater->points.distanceTraveled, distance + 10.0f);
}

TEST_F(GameplayControllerTest, AShieldTurnsACrashIntoARevive) {
  Load();
  StartRunning();
  skater->points.EnableShield();
  run->MovePlayerUp();
  TakeInputs();
  Steps(5);
  // The jump must have put one entry in the combo first, or the later check that the combo is kept
  // would prove nothing.
  ASSERT_EQ(skater->points.currentCombo.Size(), 1);
  AddRival(30);
  int lost = 0;
  skater->PlayerLost.Subscribe([&] { ++lost; });
  // Called directly and followed by no step: the shield has to turn the loss into a revive before
  // this call returns, and PlayerLost must not be raised at all.
  skater->Lose(Player::kLoseCrash);
  EXPECT_EQ(lost, 0);
  EXPECT_FALSE(Motion().HasLost());
  EXPECT_FALSE(skater->points.HasShield()) << "the shield is used up";
  EXPECT_EQ(skater->points.currentCombo.Size(), 1) << "the combo is kept";
  EXPECT_EQ(TileAt(0.0f).Name(), "Tile_TestRevive");
  EXPECT_TRUE(run->Spawner().RivalNodes().empty());
  EXPECT_EQ(skater->Position(), Constants().player.revivePosition);
}

TEST_F(GameplayControllerTest, EnergyLeftAfterACrashGetsTheSkaterUpAfterTheRecoveryDelay) {
  Load();
  int recoveries = 0;
  skater->PlayerRecovered.Subscribe([&] { ++recoveries; });
  StartRunning();
  skater->points.EnableEnergyPower();
  AddRival(60);
  CrashIntoABlock();
  // The crash helper returns as soon as the loss shows, so one more step gives the energy power
  // its chance to refill the skater.
  Steps(1);
  EXPECT_GT(skater->points.energyFill, 0.0f) << "the energy boost refills a crashed skater";
  // Stops just short of the recovery delay; the next 0.2 s carry the ride past it, and the
  // recovery must be announced exactly once.
  Seconds(Constants().player.fallRecoverDelay - 0.1);
  EXPECT_EQ(recoveries, 0);
  Seconds(0.2);
  EXPECT_EQ(recoveries, 1);
  EXPECT_FALSE(Motion().HasLost());
  EXPECT_TRUE(run->Spawner().RivalNodes().empty());
  EXPECT_EQ(TileAt(0.0f).Name(), "Tile_TestRevive") << "the course starts again from the revive tile";
}

TEST_F(GameplayControllerTest, PreRunOffersExpireAndTheHeadstartFadesTheCourseOver) {
  Load();
  GameData& saved = *GameData::Shared();
  DB::BatchSave(saved, [&] { saved.Headstarts.SetValue(2); });
  StartRunning();
  FadeCover& cover = *run->headstartBackground->GetComponent<FadeCover>();
  EXPECT_TRUE(run->IsHeadstartAvailable());
  // Acts without waiting for a step: the stock falls from 2 to 1 and the offer closes before the
  // call returns.
  run->EnableHeadstart(true);
  EXPECT_EQ(saved.Headstarts.Value(), 1) << "one headstart taken from the saved stock";
  EXPECT_FALSE(run->IsHeadstartAvailable());
  Steps(1);
  EXPECT_TRUE(run->headstartBackground->ActiveSelf());
  // The cover takes 2 s to close. This wait ends just before that and the next 0.2 s pass it,
  // which pins the rebuild to the moment of full cover.
  Seconds(1.9);
  EXPECT_NE(FirstTile().Name(), "Tile_TestRevive") << "the course is rebuilt only under full cover";
  Seconds(0.2);
  EXPECT_EQ(FirstTile().Name(), "Tile_TestRevive") << "a fresh course from the revive tile";
  EXPECT_EQ(skater->Position(), Constants().player.headstartPosition);
  EXPECT_FALSE(run->ShouldUseHeadstartFade());
  EXPECT_GE(skater->points.distanceTraveled, Constants().gamePowerups.headstartLength)
      << "the headstart carried the run ahead meanwhile";
  // About 3.9 s after the headstart the cover is still fading out; the 0.4 s that follow take it
  // past 4 s, when it must be switched off.
  Seconds(1.8);
  EXPECT_TRUE(run->headstartBackground->ActiveSelf()) << "the cover fades out over 2 s";
  Seconds(0.4);
  EXPECT_FALSE(run->headstartBackground->ActiveSelf());
  EXPECT_LE(cover.color.a, 0.001f);
  EXPECT_FALSE(run->IsScoreBoosterAvailable()) << "the pre-run window has closed";
  // Called with the pre-run window closed and nothing in stock: the booster still comes on, and
  // the stock stays at 0.
  run->EnableScoreBooster(true);
  EXPECT_EQ(saved.ScoreBoosters.Value(), 0) << "an empty stock never goes negative";
  EXPECT_TRUE(skater->points.HasScoreBooster());
}

// While a recording plays back, the run takes its inputs from the recording alone (a HUD call
// does nothing) and takes nothing from the saved stock: the first ride took it already.
TEST_F(GameplayControllerTest, APlayedBackRunTakesOnlyTheRecordingsInputsAndNothingFromTheStock) {
  Load();
  GameData& saved = *GameData::Shared();
  DB::BatchSave(saved, [&] {
    saved.Headstarts.SetValue(2);
    saved.ScoreBoosters.SetValue(2);
  });
  RunRecording recording;
  recording.seed = 9;
  recording.inputs = {{0, {RunInputKind::StartGame}}, {4, {RunInputKind::EnableHeadstart, 0.0f, true}}};
  recording.frames = {{16'666'667, 1, true, 120}};
  RecordingPlayback playback(recording);
  playback.Begin(*run);
  EXPECT_EQ(run->RunSeed(), 9u);
  // Ten frames are enough for both recorded inputs to act, as the next two checks show. The
  // assertion stops the test if the playback ends early.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(playback.RunNextFrame(*engine));
  EXPECT_TRUE(skater->IsRunning());
  EXPECT_TRUE(run->ShouldUseHeadstartFade());
  // If this call were kept, the offer would close once inputs are taken; an offer still open shows
  // that it was dropped.
  run->EnableScoreBooster(true);
  TakeInputs();
  EXPECT_TRUE(run->IsScoreBoosterAvailable()) << "the HUD's call was taken during the playback";
  EXPECT_EQ(saved.Headstarts.Value(), 2);
  EXPECT_EQ(saved.ScoreBoosters.Value(), 2);

  playback.End();
  // The same call as during the playback, now with effect: the offer closes and the stock falls
  // from 2 to 1.
  run->EnableScoreBooster(true);
  EXPECT_FALSE(run->IsScoreBoosterAvailable());
  EXPECT_EQ(saved.ScoreBoosters.Value(), 1) << "after the playback the HUD's calls act again";
}

TEST_F(GameplayControllerTest, TimeSlowsWhileTheSkaterRisesOverARailAndNotForRivals) {
  Load();
  StartRunning();
  FakeRival& rival = AddRival(80);
  // A long rail beside the skater's line, within the catch radius.
  AddBox("Rail", {2.0f, 0.8f, 150.0f}, {0.4f, 0.4f, 300.0f}, "Obj_Rail");
  // The super jump makes the rise long enough that the skater is still going up over the rail a
  // full second later, when the time scale is read.
  skater->points.EnableSuperJump();
  run->MovePlayerUp();
  TakeInputs();
  Seconds(1.0);
  EXPECT_NEAR(run->GameTimeScale(), 0.3f, 0.01f);
  // FakeRival notes the step length it is handed, so its last entry shows whether the slowed time
  // leaked into the rivals.
  EXPECT_FLOAT_EQ(rival.steps.back(), kStep) << "rivals keep the unscaled step";
  run->MovePlayerDown();
  TakeInputs();
  // The slam sets the falling speed as the input is taken; the time scale follows with the next
  // step.
  EXPECT_FLOAT_EQ(Motion().Velocity().y, Constants().player.dropForce);
  Steps(1);
  EXPECT_FLOAT_EQ(run->GameTimeScale(), 1.0f) << "a slam restores the time at once";
}

// The player's reduced motion, saved as a setting, reaches the run from the next frame on: the
// slow motion over a rail ends after a moment, the view keeps facing down the course while the
// skater steers, and the far course does not bend sideways. Off, all three are as they were.
TEST_F(GameplayControllerTest, ReducedMotionCutsTheSlowMotionShortAndKeepsTheViewStraight) {
  struct Seen {
    float slowSeconds = 0.0f;  // frame time spent slowed while rising over a rail
    float yaw = 0.0f;          // the view's turn after steering, degrees
    float curveX = 0.0f;
  };
  // Each ride gets its own engine and saves the setting before loading, so the two rides differ in
  // the setting alone.
  const auto ride = [this](int reducedMotion) {
    StartEngine();
    SettingsData& settings = *SettingsData::Shared();
    DB::BatchSave(settings, [&] { settings.ReducedMotion.SetValue(reducedMotion); });
    Load();
    StartRunning();
    Seen seen;
    AddBox("Rail", {2.0f, 0.8f, 150.0f}, {0.4f, 0.4f, 300.0f}, "Obj_Rail");
    skater->points.EnableSuperJump();
    run->MovePlayerUp();
    for (int i = 0; i < 60; ++i) {
      Steps(1);
      // Normal time is 1, and the margin keeps rounding from counting as slowed. With 60 steps
      // watched, the sum can reach one second at most.
      if (run->GameTimeScale() < 0.99f) seen.slowSeconds += 1.0f / 60.0f;
    }
    // Steering is ignored in the air, so the skater has to land before the view and the bend can
    // be tested.
    for (int i = 0; i < 600 && !skater->Grounded(); ++i) Steps(1);
    run->UpdateHorizontalInputNormalized(-1.0f);
    Seconds(0.2);
    seen.yaw = std::fabs(run->Camera().Pivot()->LocalEulerAngles().y);
    seen.curveX = ShaderGlobals::Shared().GetFloat(ShaderGlobals::kCurveX);
    return seen;
  };
  const Seen full = ride(0);
  EXPECT_GT(full.slowSeconds, 0.5f) << "slowed for most of the rise";
  EXPECT_GT(full.yaw, 0.5f);
  EXPECT_GT(full.curveX, 0.0f);
  const Seen reduced = ride(1);
  EXPECT_GT(reduced.slowSeconds, 0.0f) << "a short slow motion still tells of the rail";
  // A quarter second is 15 steps, and one more is allowed for the step in which the slow motion
  // ends.
  EXPECT_LE(reduced.slowSeconds, 0.25f + 1.0f / 60.0f);
  EXPECT_LT(reduced.yaw, 0.01f);
  EXPECT_EQ(reduced.curveX, 0.0f);
}

// A powerup's last seconds are sounded once, as they begin, where the skater is: the warning that
// the HUD also shows as a caption.
TEST_F(GameplayControllerTest, APowerupRunningOutIsSoundedOnceAsItsLastSecondsBegin) {
  Load();
  StartRunning();
  // Starts half a second above the warning mark: after 0.4 s it is 0.1 s short of it, and after
  // 0.2 s more it is 0.1 s past.
  skater->points.shieldTimeLeft = PlayerPoints::kPowerupRunningOutSeconds + 0.5f;
  Seconds(0.4);
  EXPECT_EQ(sounds.Of(SoundType::Powerup_Ending).plays, 0);
  Seconds(0.2);
  EXPECT_EQ(sounds.Of(SoundType::Powerup_Ending).plays, 1);
  // The skater rides on after the sound is placed, hence the loose tolerance.
  EXPECT_NEAR(sounds.Of(SoundType::Powerup_Ending).lastPosition.z, skater->Position().z, 1.0f);
  Seconds(3.0);
  EXPECT_FALSE(skater->points.HasShield());
  EXPECT_EQ(sounds.Of(SoundType::Powerup_Ending).plays, 1) << "once, not every step of the last seconds";
}

TEST_F(GameplayControllerTest, SceneShiftsMoveTheCourseRivalsAndOnlyLowerTheSpawnMarks) {
  Load();
  FakeRival& rival = AddRival(80);
  const float powerupMark = run->LastPowerupZ();
  // One scene shift along z and the change it should make to both spawn marks: a forward shift
  // leaves them, a backward one lowers them by its length.
  struct Case {
    float z;
    float markChange;
  };
  float expectedShift = 0.0f;
  for (const Case& c : {Case{5.0f, 0.0f}, Case{-5.0f, -5.0f}}) {
    const float mark = run->LastPowerupZ();
    const float daily = run->LastDailyChallengeZ();
    // Raised by hand with no step between, so nothing but the shift can move the course, the rival
    // or the marks.
    skater->SceneShouldMove.Raise({1.0f, 0.0f, c.z});
    expectedShift += c.z;
    EXPECT_FLOAT_EQ(run->LastPowerupZ() - mark, c.markChange) << c.z;
    EXPECT_FLOAT_EQ(run->LastDailyChallengeZ() - daily, c.markChange) << c.z;
    EXPECT_FLOAT_EQ(FirstTile().WorldPosition().z, Constants().environment.minZ + expectedShift) << c.z;
    // With shifts of 5 and then -5 the rival stands at 85 and then at 80 again, while the marks
    // end 5 lower than they began.
    EXPECT_FLOAT_EQ(rival.ReferenceZ(), 80.0f + expectedShift) << c.z;
  }
  EXPECT_FLOAT_EQ(run->LastPowerupZ(), powerupMark - 5.0f);
}

TEST_F(GameplayControllerTest, RivalsAreSteppedStartedWhenReachedAndDroppedBehind) {
  Load();
  // Placed 50 beyond the start distance so that it stays waiting, while the one at 30 is within
  // reach and starts with the skater.
  FakeRival& ahead = AddRival(Constants().cpuPlayer.moveStartDistanceZ + 50);
  FakeRival& near = AddRival(30);
  // Only a NodeRef is kept, since this rival is destroyed within the next two steps.
  const NodeRef behind(&AddRival(Constants().environment.minZ - 1).GetNode());
  Steps(2);
  EXPECT_FALSE(behind) << "a rival behind minZ is destroyed";
  EXPECT_EQ(run->Spawner().RivalNodes().size(), 2u);
  EXPECT_FALSE(near.running) << "rivals wait for the skater to run";
  StartRunning();
  EXPECT_TRUE(near.running);
  EXPECT_FALSE(ahead.running);
  run->PauseGame();
  EXPECT_FLOAT_EQ(ahead.playbackSpeed, 0.0f);
  const size_t steps = ahead.steps.size();
  Steps(3);
  EXPECT_EQ(ahead.steps.size(), steps) << "a paused run steps nobody";
  run->ResumeGame();
  EXPECT_FLOAT_EQ(near.playbackSpeed, 1.0f);
}

TEST_F(GameplayControllerTest, RivalsFollowTheLastCheckpointBehindThemAndPassedCheckpointsGo) {
  Load();
  ASSERT_EQ(run->Spawner().Checkpoints().size(), 2u) << "the start tile's checkpoints, registered as it was laid";
  const CPUCheckpoint& first = *run->Spawner().Checkpoints()[0].Get();
  const CPUCheckpoint& second = *run->Spawner().Checkpoints()[1].Get();
  struct Case {
    float z;
    const CPUCheckpoint* expected;
  };
  // One unit past the first checkpoint gives the first, 30 past the second gives the second, and
  // one short of the first leaves nothing behind the rival to follow.
  for (const Case& c : {Case{first.GetNode().WorldPosition().z + 1, &first},
                        Case{second.GetNode().WorldPosition().z + 30, &second},
                        Case{first.GetNode().WorldPosition().z - 1, nullptr}}) {
    FakeRival& rival = AddRival(c.z);
    Steps(1);
    EXPECT_EQ(rival.checkpoint.Get(), c.expected) << c.z;
    if (c.expected != nullptr) {
      // The path is picked from the checkpoint's own list, so any valid index will do; which one
      // is left open.
      EXPECT_GE(rival.chosenPath, 0);
      EXPECT_LT(rival.chosenPath, static_cast<int>(c.expected->paths.size()));
    }
  }
  StartRunning();
  Seconds(4);
  // Makes sure the ride was long enough to carry the first checkpoint behind minZ before the list
  // is checked.
  ASSERT_LT(first.GetNode().WorldPosition().z, Constants().environment.minZ);
  EXPECT_EQ(run->Spawner().Checkpoints().front().Get(), &second) << "a checkpoint behind minZ is dropped";
}

TEST_F(GameplayControllerTest, SteeringIsTakenOnTheGroundAndRailSteeringAlways) {
  Load();
  StartRunning();
  const PlayerDataModule& tuning = Constants().player;
  struct Case {
    float input;
    float normalized;  // expected SteeringAmount / maxSteeringMagnitude
  };
  // The second case is out of range: -3 is held to -1, which gives the full steering magnitude to
  // the other side.
  for (const Case& c : {Case{0.5f, 0.5f}, Case{-3.0f, -1.0f}}) {
    run->UpdateHorizontalInputNormalized(c.input);
    TakeInputs();
    EXPECT_FLOAT_EQ(skater->SteeringAmount(), c.normalized * tuning.maxSteeringMagnitude);
    run->UpdateRailHorizontalInputNormalized(c.input);
    TakeInputs();
    EXPECT_FLOAT_EQ(Motion().RailJumpXFactor(), c.normalized * tuning.maxSteeringMagnitude);
  }
  // Raw input is scaled by a factor and then capped: a factor of 0.01 would turn 100 into 1,
  // unless the maximum is lower.
  run->UpdateHorizontalInput(100.0f);
  TakeInputs();
  EXPECT_FLOAT_EQ(skater->SteeringAmount(),
                  std::fmin(100.0f * tuning.steeringInputFactor, tuning.maxSteeringMagnitude));
  // Steering goes back to zero before the jump; otherwise the old value would remain in the air
  // and hide whether the new input was ignored.
  run->UpdateHorizontalInputNormalized(0.0f);
  TakeInputs();
  run->MovePlayerUp();
  TakeInputs();
  Seconds(0.3);
  ASSERT_FALSE(skater->Grounded());
  run->UpdateHorizontalInputNormalized(1.0f);
  TakeInputs();
  EXPECT_FLOAT_EQ(skater->SteeringAmount(), 0.0f) << "steering in the air is ignored";
  run->UpdateRailHorizontalInputNormalized(-0.25f);
  TakeInputs();
  EXPECT_FLOAT_EQ(Motion().RailJumpXFactor(), -0.25f * tuning.maxSteeringMagnitude);
}

TEST_F(GameplayControllerTest, TheCameraIntroHoldsThenPullsBackAndThePivotFollowsWithinItsEnds) {
  Load();
  Node& inner = *run->Camera().nodes.cameraPivot2.Get();
  StartRunning();
  // The intro holds for 2 s counted by StartDelay, which may already have advanced, so only the
  // rest is waited, less 0.05 s to stay inside the hold.
  Seconds(2.0 - run->Camera().StartDelay() - 0.05);
  EXPECT_EQ(inner.LocalPosition(), run->Camera().settings.initialCameraPosition);
  Seconds(1.0);
  // About 0.95 s into the pull back, so the camera must be clearly between its ends: under 90
  // percent of the first offset and over 10 percent.
  const Vec3 halfway = inner.LocalPosition();
  EXPECT_GT(halfway.Length(), 0.1f * run->Camera().settings.initialCameraPosition.Length());
  EXPECT_LT(halfway.Length(), 0.9f * run->Camera().settings.initialCameraPosition.Length());
  Seconds(1.1);
  EXPECT_EQ(inner.LocalPosition(), Vec3::Zero());
  EXPECT_LT(Angle(inner.LocalRotation(), Quat::Identity()), 1e-3f);

  run->Camera().settings.ends = 9.0f;  // narrower than the course, so the wall is past it
  run->UpdateHorizontalInputNormalized(1.0f);
  TakeInputs();
  Seconds(0.2);
  EXPECT_GT(run->Camera().Pivot()->LocalEulerAngles().y, 0.5f) << "the view turns with the steering";
  Seconds(1.5);
  // The skater has to be past the limit first, or the pivot standing at it would not show that it
  // is held there.
  EXPECT_GT(skater->Position().x, run->Camera().settings.ends);
  EXPECT_FLOAT_EQ(run->Camera().Pivot()->WorldPosition().x, run->Camera().settings.ends);
  EXPECT_FLOAT_EQ(run->Camera().Pivot()->WorldPosition().z, skater->Position().z);
}

/// A tutorial that counts the calls the scene controller makes.
class CountingTutorial final : public ComponentOf<CountingTutorial>, public TutorialRun {
 public:
  static constexpr std::string_view kTypeName = "CountingTutorial";
  void Setup() override { ++setups; }
  void FixedUpdateFrame() override { ++steps; }
  void ReviveTutorial(const TutorialErrorSensor&) override {}
  int setups = 0;
  int steps = 0;
};

TEST_F(GameplayControllerTest, TheSceneControllerRunsOnlyTheSelectedRun) {
  Load();
  SceneController& scenes = *SceneController::Shared();
  Node& counted = engine->GetScene().CreateNode("CountedTutorial");
  // The controller must know this node before its Setup runs, as that is when the tutorial gets
  // set up.
  scenes.gameplayTutorialController = NodeRef(&counted);
  CountingTutorial& tutorial = counted.AddComponent<CountingTutorial>();
  scenes.Setup();
  EXPECT_EQ(tutorial.setups, 1);
  run->StartGame();
  // The choice is a plain field, and the next step acts on it: the tutorial is stepped and the
  // main run's node is switched off.
  scenes.currentGameType = GameType::Tutorial;
  Steps(1);
  EXPECT_EQ(tutorial.steps, 1);
  EXPECT_FALSE(run->GetNode().ActiveSelf());
  EXPECT_TRUE(tutorial.GetNode().ActiveSelf());
  scenes.currentGameType = GameType::Main;
  Seconds(1);
  // A whole second with the main run selected adds no step to the one counted before.
  EXPECT_EQ(tutorial.steps, 1);
  EXPECT_TRUE(run->GetNode().ActiveSelf());
  EXPECT_FALSE(tutorial.GetNode().ActiveSelf());
}

TEST_F(GameplayControllerTest, TheShippedSceneRidesWithoutAnErrorLine) {
  // Created before loading and kept to the end of the test, so error lines from the load count as
  // well as those from the ride.
  const testing::FailOnDevLogErrors noErrors;
  Load();
  StartRunning();
  for (int jump = 0; jump < 5; ++jump) {
    run->MovePlayerUp();
    TakeInputs();
    Seconds(1.2);
    // The steering changes sides after each jump, 0.6 and then -0.6, so the skater weaves instead
    // of drifting to one side.
    run->UpdateHorizontalInputNormalized(jump % 2 == 0 ? 0.6f : -0.6f);
    TakeInputs();
  }
  EXPECT_GT(skater->points.tricksPerformedInGame, 0);
}

}  // namespace
}  // namespace gv::test
