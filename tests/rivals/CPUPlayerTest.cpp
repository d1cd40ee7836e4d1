/*
 * Runs computer rivals inside a real game and checks how they steer, jump, crash, sound and get
 * their models. Most tests place a rival with RidingRival, which lets it land and sets it rolling
 * along a checkpoint path, then advance the game by steps or seconds and read the rival's mover,
 * points or rag dolls. Tables of cases restart the engine for each row, so that nothing left by
 * one row affects the next. Nodes that the game may destroy are watched through a NodeRef, which
 * turns empty when its node goes.
 */
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "core/physics/Ragdoll.h"
#include "persistence/DB.h"
#include "tests/rivals/RivalFixture.h"

namespace gv::test {
namespace {

class CPUPlayerTest : public RivalFixture {
 protected:
  CPUPlayerTest() { Load(); }

  /// Starts a fresh game on the plain course for the next case of a table.
  void Restart() {
    // The engine comes first, as the course is loaded into it. Rivals belong to the engine they
    // were made in, so each case fetches its own after this call.
    StartEngine();
    Load();
  }
};

TEST_F(CPUPlayerTest, SteersTowardItsPathAtFiveUnitsPerSecondPerUnitUpToTen) {
  struct Case {
    float pathX;
    float expectedSpeed;
  };
  // The rival starts at x 0, so pathX is also its distance from the path. 1.5 gives 1.5 * 5 = 7.5,
  // while 4 would give 20 and is held at 10, and -9 is held at -10.
  for (const Case& c : {Case{-1.0f, -5.0f}, Case{1.5f, 7.5f}, Case{4.0f, 10.0f}, Case{-9.0f, -10.0f}}) {
    Restart();
    CPUPlayer& rival = RidingRival({0, 0.05f, 20}, c.pathX);
    Steps(1);
    EXPECT_FLOAT_EQ(rival.mover.TargetVelocity().x, c.expectedSpeed) << c.pathX;
  }

  // Past the checkpoint's paths the rival keeps its line until it is handed the next checkpoint.
  Restart();
  CPUPlayer& rival = RidingRival({0, 0.05f, 20}, 6.0f);
  const CPUCheckpoint* passed = rival.lastCheckpoint.Get();
  // The checkpoint sits one unit behind the rival, at z 19. With a length of 0.5 its paths end at
  // 19.5, and the rival at 20 is already past them.
  rival.lastCheckpoint.Get()->length = 0.5f;
  // A value the path could not produce: steering toward x 6 would give 10, so a 3 after the step
  // shows that the path was no longer followed.
  rival.mover.SetSteeringAmount(3.0f);
  Steps(1);
  EXPECT_FLOAT_EQ(rival.mover.TargetVelocity().x, 3.0f);
  EXPECT_NE(rival.lastCheckpoint.Get(), passed);
}

TEST_F(CPUPlayerTest, JumpsAtRailsAndJumpObjectsWithinSixUnitsAhead) {
  struct Case {
    const char* tag;
    float distance;
    bool jumps;
  };
  for (const Case& c : {Case{"Obj_Rail", 5.0f, true}, Case{"Obj_Jump", 5.0f, true}, Case{"Obj_Jump", 8.0f, false},
                        Case{"", 5.0f, false}}) {
    Restart();
    CPUPlayer& rival = RidingRival({0, 0.05f, 20}, 0.0f);
    // The box is 2 deep and its centre lies one unit beyond the distance, so its near face is
    // exactly at the distance: for 5 it spans z 25 to 27. At 8 the face is out of the six units'
    // reach.
    AddBox("Ahead", {0, 0.5f, 20 + c.distance + 1}, {0.4f, 1, 2}, c.tag);
    Steps(1);
    EXPECT_EQ(rival.mover.Velocity().y > 0.0f, c.jumps) << c.tag << " at " << c.distance;
  }
  // A rail beside the rival's line is seen by the outer rays.
  Restart();
  CPUPlayer& rival = RidingRival({0, 0.05f, 20}, 0.0f);
  // Spans x 0.45 to 0.65, so a ray straight ahead from x 0 misses it; its near face at z 24 is
  // well within reach.
  AddBox("Beside", {0.55f, 0.5f, 25}, {0.2f, 1, 2}, "Obj_Rail");
  Steps(1);
  EXPECT_GT(rival.mover.Velocity().y, 0.0f);
}

TEST_F(CPUPlayerTest, JumpsWhereTheFloorAheadIsOutOfTheDownwardRaysReach) {
  struct Case {
    float platformHeight;  ///< 0: the plain course
    bool jumps;
  };
  for (const Case& c : {Case{10.0f, true}, Case{0.5f, false}, Case{0.0f, false}}) {
    Restart();
    // The platform ends two units in front of the rival, inside the three the ray looks ahead.
    if (c.platformHeight > 0.0f) AddBox("Platform", {0, c.platformHeight / 2, 21}, {10, c.platformHeight, 22});
    CPUPlayer& rival = RidingRival({0, c.platformHeight + 0.25f, 30}, 0.0f);
    // The rival has to stand on the floor first; otherwise a missing jump could just mean that it
    // was still in the air.
    ASSERT_TRUE(rival.mover.TouchedFloor()) << c.platformHeight;
    Steps(1);
    EXPECT_EQ(rival.mover.Velocity().y > 0.0f, c.jumps) << c.platformHeight;
  }
}

TEST_F(CPUPlayerTest, RidesForwardByMovingItselfAndLeavesPickupsAlone) {
  CPUPlayer& rival = RidingRival({0, 0.05f, 20}, 0.0f);
  // Right in the rival's way: at 25 units a second it covers the ten units to the coin in 0.4 s,
  // well inside the second played below.
  BoxVolume& coin = AddBox("Coin", {0, 1, 30}, {1, 1, 1}, "P_Coin");
  coin.isTrigger = true;
  coin.layer = kLayerPickup;
  const NodeRef coinNode(&coin.GetNode());
  Seconds(1);
  EXPECT_GT(rival.points.distanceTraveled, 20.0f);
  // The rival's own node advances by the distance it counts, unlike a run in which the scene is
  // shifted past the skater.
  EXPECT_NEAR(rival.GetNode().WorldPosition().z, 20.0f + rival.points.distanceTraveled, 0.01f);
  EXPECT_EQ(shifted, Vec3::Zero()) << "a rival never shifts the scene";
  // This must hold before `coin` is used again, because that reference dangles once its node is
  // destroyed.
  ASSERT_TRUE(coinNode);
  EXPECT_TRUE(coin.Enabled());
  EXPECT_FALSE(rival.HasLost());
}

TEST_F(CPUPlayerTest, SlowMotionDoesNotSlowRivals) {
  StartRunning();
  // The skater rises over a long rail beside its line; the rival rides far off to the side.
  AddBox("Rail", {2.0f, 0.8f, 150.0f}, {0.4f, 0.4f, 300.0f}, "Obj_Rail");
  CPUPlayer& rival = RidingRival({-12, 0.05f, 80}, -12.0f);
  skater->points.EnableSuperJump();
  run->MovePlayerUp();
  Seconds(0.5);
  // Without slow motion in force, the comparison below would pass and prove nothing.
  ASSERT_LT(run->GameTimeScale(), 0.5f);
  const float before = rival.points.distanceTraveled;
  Steps(1);
  // One step at the full kStep; had the rival used the slowed game time, it would have covered
  // less than half of this.
  EXPECT_NEAR(rival.points.distanceTraveled - before, rival.mover.TargetVelocity().z * kStep, 1e-4f);
}

TEST_F(CPUPlayerTest, ACrashThrowsTheRagDollsAtAThirdOfTheSpeedAndTheRivalStaysDown) {
  CPUPlayer& rival = RidingRival({0, 0.05f, 20}, 0.0f);
  Steps(2);
  // Gives the rival a combo to lose, so that the empty combo after the crash means something.
  rival.points.RecordFlipTrick();
  const float energy = rival.points.energyFill;
  const int score = rival.points.score;
  // The factor checked below is 0.3: 2 becomes 0.6 and 3 becomes 0.9. The 7.5 along z comes from
  // the forward speed of 25, as the velocity set here has no z part.
  rival.mover.SetVelocity({2, 3, 0});
  rival.mover.SetForwardSpeed(25);
  rival.Lose(0);
  rival.Lose(0);
  EXPECT_TRUE(rival.HasLost());
  EXPECT_EQ(rival.points.currentCombo.Size(), 0) << "the combo is lost";
  EXPECT_EQ(rival.points.score, score) << "and not banked";
  EXPECT_EQ(rival.points.totalBailsInGame, 1) << "a second crash is ignored";
  EXPECT_FLOAT_EQ(rival.points.energyFill, energy);
  for (const Ragdoll* ragdoll : {rival.animations.characterRagdoll.Get(), rival.animations.boardRagdoll.Get()}) {
    ASSERT_NE(ragdoll, nullptr);
    for (const RigidPart& part : ragdoll->Bodies()) {
      EXPECT_NEAR(part.velocity.x, 0.6f, 1e-5f);
      EXPECT_NEAR(part.velocity.y, 0.9f, 1e-5f);
      EXPECT_NEAR(part.velocity.z, 7.5f, 1e-5f);
    }
  }

  // Fallen, the rag dolls carry the rival: they move with the scene and give its place.
  const Vec3 body = rival.GetNode().WorldPosition();
  const float fallenZ = rival.ReferenceZ();
  EXPECT_FLOAT_EQ(fallenZ, rival.animations.RagdollRootPosition()->z);
  // Only the rag dolls shift by -5; the node's own position, kept in `body`, must stay the same to
  // the end of the test.
  rival.MoveWithScene({0, 0, -5});
  EXPECT_FLOAT_EQ(rival.ReferenceZ(), fallenZ - 5);
  Seconds(1);
  EXPECT_EQ(rival.GetNode().WorldPosition(), body) << "the body stays where it crashed";
  EXPECT_TRUE(rival.HasLost());
}

TEST_F(CPUPlayerTest, ARivalLandingInWaterRemovesThatWaterAndAFallenRivalTouchesNoMore) {
  CPUPlayer& rival = RidingRival({0, 0.05f, 20}, 0.0f);
  // Covers z 24 to 28, so a rival leaving z 20 at 25 units a second reaches it in about 0.16 s.
  BoxVolume& water = AddBox("Water", {0, 0.2f, 26}, {6, 0.4f, 4}, "Obj_Water");
  water.isTrigger = true;
  const NodeRef waterNode(&water.GetNode());
  Seconds(0.5);
  EXPECT_TRUE(rival.HasLost());
  EXPECT_TRUE(rival.animations.IsRagdollActive());
  EXPECT_FALSE(waterNode) << "the skater meets no water there later";
  EXPECT_EQ(sounds.Of(SoundType::Land_Water).plays, 1);
  EXPECT_NE(run->GetNode().FindChild("WaterSplash"), nullptr);

  // The course scrolls through where the rival's body stayed; what it carries is the skater's.
  BoxVolume& later = AddBox("LaterWater", rival.GetNode().WorldPosition(), {6, 0.4f, 4}, "Obj_Water");
  // Placed right on the fallen body, so a rival that still looked for water would remove this box
  // and play the splash a second time.
  later.isTrigger = true;
  const NodeRef laterNode(&later.GetNode());
  Steps(3);
  EXPECT_TRUE(laterNode);
  EXPECT_EQ(sounds.Of(SoundType::Land_Water).plays, 1);
}

TEST_F(CPUPlayerTest, RivalsInARowNeverShareASkaterOrABoardAndNeverRideThePlayersSkater) {
  // The lists are replaced by four skaters and three boards whose names carry their number, so
  // that a model's name tells which entry was picked.
  std::vector<Skater>& skaters = Constants().skaters.items;
  std::vector<Board>& boards = Constants().boards.items;
  skaters.clear();
  boards.clear();
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Model_Skater_" + std::to_string(i);
    Skater& skater = skaters.emplace_back();
    skater.type = static_cast<SkaterType>(i);
    skater.gameplayPrefab = {name, engine->Templates().AddFromText("test/" + name, R"({"name": ")" + name + R"("})")};
  }
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Model_Board_" + std::to_string(i);
    Board& board = boards.emplace_back();
    board.type = static_cast<BoardType>(i);
    board.gameplayPrefab = {name, engine->Templates().AddFromText("test/" + name, R"({"name": ")" + name + R"("})")};
  }
  GameData& saved = *GameData::Shared();
  // Selects the skater of type 2, which leaves 0, 1 and 3 for the rivals.
  DB::BatchSave(saved, [&] { saved.SelectedCharacter.SetValue("2"); });

  std::string lastSkater, lastBoard;
  std::vector<std::string> skatersSeen;
  // Enough rounds to expose chance: picks among three skaters that ignored the previous one would
  // get through 39 comparisons without a repeat about once in seven million runs.
  for (int i = 0; i < 40; ++i) {
    CPUPlayer& rival = AddRival({0, 0.25f, 200});
    const Node* character = rival.animations.characterRoot.Get()->Child(0);
    const Node* board = rival.animations.boardRoot.Get()->Child(0);
    ASSERT_EQ(rival.animations.characterRoot.Get()->ChildCount(), 1u);
    ASSERT_TRUE(character->IsDescendantOf(&rival.GetNode()));
    EXPECT_NE(character->Name(), "Model_Skater_2") << "the player's skater";
    EXPECT_NE(character->Name(), lastSkater) << i;
    EXPECT_NE(board->Name(), lastBoard) << i;
    lastSkater = character->Name();
    lastBoard = board->Name();
    skatersSeen.push_back(lastSkater);
  }
  for (const char* expected : {"Model_Skater_0", "Model_Skater_1", "Model_Skater_3"}) {
    EXPECT_NE(std::find(skatersSeen.begin(), skatersSeen.end(), expected), skatersSeen.end()) << expected;
  }
}

/// Loop sources by kind and id, as an audio backend keeps them.
class LoopSources final : public SoundPlayer {
 public:
  void PlaySound(SoundType, const Vec3&) override {}
  void PlaySound(SoundType type, const Vec3&, int id) override {
    // insert reports true only for a loop that is not yet playing, so repeated calls for a running
    // loop do not count, while a start after a stop does.
    if (playing.insert({type, id}).second) ++starts[{type, id}];
  }
  void StopSound(SoundType type, int id) override { playing.erase({type, id}); }
  void SetLoopSpeed(SoundType, int, float) override {}
  void SetListenerPaused(bool) override {}
  void PlayMusic(MusicType) override {}

  std::set<std::pair<SoundType, int>> playing;
  std::map<std::pair<SoundType, int>, int> starts;
};

TEST_F(CPUPlayerTest, AStandingRivalLeavesTheSkatersRollingSoundPlaying) {
  LoopSources sources;
  SoundPlayer::Install(&sources);
  StartRunning();
  AddRival({6, 0.25f, 150});
  Seconds(3);
  const std::pair<SoundType, int> skatersLoop{SoundType::Travel_Loop, skater->LoopSoundId()};
  EXPECT_TRUE(sources.playing.count(skatersLoop));
  // Being stopped and started again would leave the loop playing but make this 2, which the check
  // above cannot tell.
  EXPECT_EQ(sources.starts[skatersLoop], 1) << "started once, never cut off by the rival";
  // `sources` is local to this test, so the fixture's player has to be back in place before it is
  // destroyed.
  SoundPlayer::Install(&sounds);
}

/// What a skater's template wrote on it, as the skater's own copy must hold it.
template <typename Skater>
void ExpectOwnParts(const Skater& skater, bool aims) {
  // Serves both the player's skater and the rivals; `aims` adds the shield and aiming parts
  // checked for the player alone. A failed ASSERT in here returns from this helper only, and the
  // calling test goes on.
  const Node& root = skater.GetNode();
  struct Part {
    const char* path;
    const NodeRef* ref;
  };
  std::vector<Part> parts{{"Art", &skater.rig.artPivot},
                          {"Shadow", &skater.rig.shadow},
                          {"Trail", &skater.rig.trail},
                          {"GrindSparks", &skater.rig.grindParticle},
                          {"StumbleStars", &skater.rig.stumbleParticle},
                          {"Art/Character", &skater.animations.characterRoot},
                          {"Art/Board", &skater.animations.boardRoot}};
  if (aims) {
    parts.insert(parts.end(), {{"Shield", &skater.rig.shieldNode},
                               {"RailJumpAim", &skater.rig.railJumpAim},
                               {"AimCircle", &skater.rig.aimProjector}});
  }
  for (const Part& part : parts) {
    ASSERT_NE(root.Find(part.path), nullptr) << root.Name() << " has no " << part.path;
    // Compares addresses, not names: a reference still pointing into the template would lead to a
    // node of the same name but not to the one in this copy.
    EXPECT_EQ(part.ref->Get(), root.Find(part.path)) << root.Name() << ": " << part.path;
  }
  EXPECT_NE(skater.rig.landingParticlePrefab.Get(), nullptr) << root.Name();
  EXPECT_NE(skater.rig.loseParticlePrefab.Get(), nullptr) << root.Name();
  EXPECT_NE(skater.animations.characterAnimatorController, nullptr) << root.Name();
  EXPECT_NE(skater.animations.boardAnimatorController, nullptr) << root.Name();
}

TEST_F(CPUPlayerTest, TheSkaterAndEachRivalHoldWhatTheirTemplatesWriteInTheirOwnCopies) {
  // A field name the reader misses, or a reference left pointing into the template, leaves a
  // part of the rig unshown or shown on another skater.
  ExpectOwnParts(*skater, true);
  EXPECT_TRUE(skater->mover.settings.useEnergy);
  EXPECT_TRUE(skater->mover.settings.reportsMissions);
  for (const CPUPlayer* rival : {&AddRival({-4, 0.25f, 40}), &AddRival({4, 0.25f, 40})}) {
    ExpectOwnParts(*rival, false);
    EXPECT_FALSE(rival->mover.settings.useEnergy);
    EXPECT_FALSE(rival->mover.settings.reportsMissions);
    EXPECT_NE(rival->waterSplashPrefab.Get(), nullptr);
  }
}

TEST_F(CPUPlayerTest, ARivalWhoseTemplateLacksItsBodyStandsStillAndTheRunGoesOn) {
  const Node* bodiless = engine->Templates().AddFromText(
      "test/bodiless-rival", R"({"name": "Rival", "components": [{"type": "CPUPlayer", "reportsMissions": false}]})");
  ASSERT_NE(bodiless, nullptr);
  DevLog::Clear();
  Node& node = engine->GetScene().Instantiate(*bodiless, &run->GetNode());
  auto& rival = *node.GetComponent<CPUPlayer>();
  rival.Setup();
  node.SetWorldPosition({0.0f, 0.0f, 10.0f});
  // Listed with the spawner like a proper rival, so that the steps below run with it in the game.
  run->Spawner().AddRival(node);
  rival.StartRunning();
  Steps(60);
  EXPECT_TRUE(DevLog::Contains("a skater needs a KinematicBody and a solid BoxVolume"));
  // With no body to ask, the position is the zero vector, although the node itself was placed at z
  // 10.
  EXPECT_EQ(rival.mover.BodyPosition(), Vec3{});
}

}  // namespace
}  // namespace gv::test
