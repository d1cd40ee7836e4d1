/*
 * Exercises the streaming of course tiles in a small world whose tile lengths are known, so
 * positions can be worked out by hand. LoadWorld lays the start tile; each MoveTiles call then
 * shifts the course, drops tiles that fell behind minZ and lays one more while the end is short of
 * maxZ. The tests look at activeTiles for what lies there now and at the announced names for what
 * was laid so far. They change the environment data first and call LoadWorld afterwards.
 */
#include <string>
#include <vector>

#include "core/log/DevLog.h"
#include "course/tiles/EnvironmentTile.h"
#include "tests/course/CourseTestFixture.h"

namespace gv::testing {
namespace {

// `extra` is spliced in straight after the length, so it has to start with a comma.
std::string TileJson(float length, std::string_view extra = {}) {
  return R"({"name": "Tile", "components": [{"type": "EnvironmentTile", "length": )" + std::to_string(length) +
         std::string(extra) + "}]}";
}

class EnvironmentControllerTest : public CourseTest {
 protected:
  EnvironmentControllerTest() {
    EnvironmentDataModule& module = Constants().environment;
    module.minZ = -60.0f;
    module.maxZ = 360.0f;
    module.reviveStartZ = -30.0f;
    module.environments.assign(1, Environment{});
    Environment& env = module.environments[0];
    env.startTile = AddTemplate("t/start", TileJson(100));
    env.reviveTile = AddTemplate("t/revive", TileJson(40));
    env.tiles = {AddTemplate("t/a", TileJson(50)), AddTemplate("t/b", TileJson(60)), AddTemplate("t/c", TileJson(70))};
    env.secondaryTiles = {AddTemplate("t/s1", TileJson(80)), AddTemplate("t/s2", TileJson(90))};
    env.tilesBetweenSecondary = 2;
    env.variations = {"asphalt", "concrete"};
    course = &engine.GetScene().CreateNode("Course").AddComponent<EnvironmentController>();
    // Names are copied into a list that outlives the tiles, so it still tells the order after
    // early ones have left the window. A test that loads again and compares the list has to clear
    // it before LoadWorld, which announces the start tile itself.
    course->TileCreated.Subscribe([this](EnvironmentTile& tile) { announced.push_back(tile.source.name); });
  }

  Environment& Env() { return Constants().environment.environments[0]; }

  std::vector<std::string> Laid() const {
    std::vector<std::string> names;
    for (const auto& tile : course->activeTiles) names.push_back(tile->source.name);
    return names;
  }
  /// Shifts the course until `count` tiles have been announced after the start tile.
  void LayTiles(size_t count) {
    while (announced.size() < count + 1) course->MoveTiles({0, 0, -50});
  }
  // Adds up lengths from the first tile's near end: a start tile at -60 with length 100 puts the
  // next at 40. The last sum has to equal lastTileEndZ, where the next tile would go. Needs at
  // least one active tile, since it reads front().
  void ExpectContiguous() const {
    float expected = course->activeTiles.front()->GetNode().LocalPosition().z;
    for (const auto& tile : course->activeTiles) {
      EXPECT_NEAR(tile->GetNode().LocalPosition().z, expected, 1e-3f);
      expected += tile->length;
    }
    EXPECT_NEAR(course->lastTileEndZ, expected, 1e-3f);
  }

  EnvironmentController* course = nullptr;
  std::vector<std::string> announced;
};

TEST_F(EnvironmentControllerTest, ResetLaysOnlyTheStartTileAtMinZThenOneTilePerShift) {
  course->LoadWorld();
  EXPECT_EQ(Laid(), std::vector<std::string>{"t/start"});
  EXPECT_EQ(announced, std::vector<std::string>{"t/start"});
  EXPECT_FLOAT_EQ(course->activeTiles[0]->GetNode().LocalPosition().z, -60.0f);
  EXPECT_FLOAT_EQ(course->lastTileEndZ, 40.0f);
  EXPECT_TRUE(course->mainTexture == "asphalt" || course->mainTexture == "concrete");
  EXPECT_EQ(course->materialTextures[course->mainMaterial], course->mainTexture);

  course->MoveTiles({0, 0, 0});
  EXPECT_EQ(Laid().size(), 2u);
  course->MoveTiles({0, 0, 0});
  EXPECT_EQ(Laid().size(), 3u);
  // 1500 units in steps of 7.5 bring both dropping and laying into play. The end may then lag maxZ
  // by no more than the longest tile, 90.
  for (int i = 0; i < 200; ++i) course->MoveTiles({0, 0, -7.5f});
  ExpectContiguous();
  EXPECT_GE(course->lastTileEndZ, 360.0f - 90.0f);
  for (const auto& tile : course->activeTiles) {
    EXPECT_LE(-60.0f, tile->GetNode().LocalPosition().z + tile->length);
  }
}

TEST_F(EnvironmentControllerTest, SecondaryTilesFollowEveryNRegularTilesInAuthoredOrder) {
  struct Case {
    int between;
    bool noSecondaries;
    std::vector<std::string> expected;
  };
  // With 2 between, two regular tiles precede each secondary, and each list wraps around on its
  // own. With 0, only secondaries follow the start tile; without secondaries the regular list
  // simply cycles. That last case empties the shared list, so it has to stay last.
  const std::vector<Case> cases{
      {2, false, {"t/start", "t/a", "t/b", "t/s1", "t/c", "t/a", "t/s2", "t/b", "t/c", "t/s1"}},
      {0, false, {"t/start", "t/s1", "t/s2", "t/s1", "t/s2"}},
      {1, true, {"t/start", "t/a", "t/b", "t/c", "t/a", "t/b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.between);
    Env().tilesBetweenSecondary = c.between;
    if (c.noSecondaries) Env().secondaryTiles.clear();
    course->randomize = false;
    announced.clear();
    course->LoadWorld();
    LayTiles(c.expected.size() - 1);
    EXPECT_EQ(announced, c.expected);
  }
}

TEST_F(EnvironmentControllerTest, RandomChoiceNeverRepeatsTheLastTileOfItsList) {
  Env().tiles.resize(2);
  Env().tilesBetweenSecondary = 3;
  course->LoadWorld();
  LayTiles(40);
  std::vector<std::string> regular;
  std::vector<std::string> secondary;
  // Index 0 is the start tile. With three regular tiles between secondaries, entries 4, 8 ... 40
  // are secondaries, which gives 10 of them against 30 regular ones.
  for (size_t i = 1; i < announced.size(); ++i) {
    (i % 4 == 0 ? secondary : regular).push_back(announced[i]);
  }
  for (size_t i = 1; i < regular.size(); ++i) EXPECT_NE(regular[i], regular[i - 1]) << i;
  for (size_t i = 1; i < secondary.size(); ++i) EXPECT_NE(secondary[i], secondary[i - 1]) << i;
  for (const std::string& name : secondary) EXPECT_EQ(name[2], 's');

  Env().tiles.resize(1);
  Env().secondaryTiles.clear();
  announced.clear();
  course->LoadWorld();
  LayTiles(5);
  EXPECT_EQ(announced, (std::vector<std::string>{"t/start", "t/a", "t/a", "t/a", "t/a", "t/a"}));
}

TEST_F(EnvironmentControllerTest, WindowLimitsAreExclusive) {
  Env().startTile = AddTemplate("t/start", TileJson(420));  // from -60 exactly to maxZ
  course->LoadWorld();
  course->MoveTiles({0, 0, 0});
  EXPECT_EQ(Laid().size(), 1u) << "a course ending exactly at maxZ lays nothing";

  // The far end drops to 359, just under maxZ, and the same call lays a tile: the limit is tested
  // after the shift.
  course->MoveTiles({0, 0, -1});
  ASSERT_EQ(Laid().size(), 2u);
  // The start tile now spans -61 ... 359; shift it so its far end sits exactly on minZ.
  course->MoveTiles({0, 0, -419});
  EXPECT_EQ(Laid().front(), "t/start") << "a tile ending exactly at minZ stays";
  course->MoveTiles({0, 0, -0.001f});
  EXPECT_NE(Laid().front(), "t/start");
  ExpectContiguous();
}

TEST_F(EnvironmentControllerTest, ReviveKeepsTheTileUnderTheSkaterAndWhatLiesAhead) {
  course->randomize = false;
  course->LoadWorld();
  course->MoveTiles({0, 0, 0});    // a: 40 ... 90
  course->MoveTiles({0, 0, 0});    // b: 90 ... 150
  course->MoveTiles({0, 0, -45});  // start -105 ... -5 lies behind the skater, a -5 ... 45 under it
  const std::vector<std::string> before = Laid();
  ASSERT_EQ(before.front(), "t/start");
  announced.clear();
  course->ReviveSetup();
  // Only the start tile, which ends at -5, is dropped. The revive tile takes its place, and the
  // kept tiles are announced again after it.
  std::vector<std::string> expected{"t/revive"};
  expected.insert(expected.end(), before.begin() + 1, before.end());
  EXPECT_EQ(announced, expected);
  EXPECT_FLOAT_EQ(course->activeTiles[0]->GetNode().LocalPosition().z, -30.0f);
  // The revive tile begins at reviveStartZ, -30, and is 40 long, so the first kept tile moves from
  // -5 to 10.
  EXPECT_FLOAT_EQ(course->activeTiles[1]->GetNode().LocalPosition().z, 10.0f);
  ExpectContiguous();
}

TEST_F(EnvironmentControllerTest, HeadstartStartsWithTheReviveTileAndKeepsTheSurface) {
  course->LoadWorld();
  LayTiles(3);
  // This name is not among the variations, so a fresh pick of the surface could not produce it by
  // chance.
  course->materialTextures[course->mainMaterial] = "kept";
  course->mainTexture = "kept";
  announced.clear();
  course->PlaceHeadstartSetup();
  EXPECT_EQ(announced, std::vector<std::string>{"t/revive"});
  EXPECT_FLOAT_EQ(course->activeTiles[0]->GetNode().LocalPosition().z, -60.0f);
  EXPECT_EQ(course->mainTexture, "kept");
}

TEST_F(EnvironmentControllerTest, DifficultyFollowsTheRunDistance) {
  Constants().player.maxSpeedDistance = 7000.0f;
  Env().tiles = {AddTemplate("t/sized", R"({"name": "Tile", "components": [{"type": "EnvironmentTile", "length": 50,
      "modifiers": [{"type": "ZSizeNear", "root": "Wall", "start": 4, "end": 10, "scaleFactor": 0.25}]}],
      "children": [{"name": "Wall"}]})")};
  Env().secondaryTiles.clear();
  struct Case {
    bool withSkater;
    float distance;
    float expectedScaleZ;
  };
  // Difficulty is distance / 7000, held to 0 ... 1, and blends the size from 4 to 10. At 3500 it
  // is 0.5, the size is 7, and 7 * 0.25 = 1.75; 90000 gives no more than 7000 does. Without a
  // skater the difficulty is 0, whatever distance the fake holds.
  for (const Case& c : {Case{false, 5000, 1.0f}, Case{true, 0, 1.0f}, Case{true, 3500, 1.75f}, Case{true, 7000, 2.5f},
                        Case{true, 90000, 2.5f}}) {
    SCOPED_TRACE(c.distance);
    skater.distance = c.distance;
    run.skater = c.withSkater ? &skater : nullptr;
    course->LoadWorld();
    course->MoveTiles({0, 0, 0});
    EXPECT_FLOAT_EQ(course->activeTiles.back()->GetNode().Find("Wall")->LocalScale().z, c.expectedScaleZ);
  }
}

TEST_F(EnvironmentControllerTest, BrokenTilesLeaveTheRotationAndAnEmptyRotationLaysStartTiles) {
  Env().tiles = {AddTemplate("t/no-tile", R"({"name": "Crate"})"), AddTemplate("t/zero", TileJson(0)),
                 AddTemplate("t/bad-block", TileJson(50, R"(, "innerPrefabs": ["t/a"])"))};
  Env().secondaryTiles.clear();
  // Cleared after the templates are added, so the messages found below come from LoadWorld.
  DevLog::Clear();
  course->LoadWorld();
  EXPECT_TRUE(DevLog::Contains("templates/t/no-tile.json: left out of tiles: no EnvironmentTile"));
  EXPECT_TRUE(DevLog::Contains("templates/t/zero.json: left out of tiles"));
  EXPECT_TRUE(DevLog::Contains("templates/t/bad-block.json: left out of tiles: innerPrefabs[0]"));
  LayTiles(3);
  EXPECT_EQ(announced, (std::vector<std::string>{"t/start", "t/start", "t/start", "t/start"}));
  ExpectContiguous();
}

TEST_F(EnvironmentControllerTest, AbsurdTileLengthsAreLoggedAndTheCourseStillStreams) {
  // A length no float holds keeps the default (none), so the tile is left out like a negative one.
  struct Case {
    const char* length;
    bool laid;  ///< whether the absurd tile is among the first tiles after the start
    const char* logged;
  };
  // 1e6 is clamped and stays usable. 1e39 is beyond the largest float, about 3.4e38, and -5 is
  // clamped to 0; both end without a usable length and drop out.
  const Case cases[] = {
      {"1e6", true, "length: 1e+06 is outside 0 ... 10000; clamped to 10000"},
      {"1e39", false, "length: expected a number within the range of a float"},
      {"-5", false, "length: -5 is outside 0 ... 10000; clamped to 0"},
  };
  for (const Case& c : cases) {
    const std::string text =
        std::string(R"({"name": "Tile", "components": [{"type": "EnvironmentTile", "length": )") + c.length + "}]}";
    DevLog::Clear();
    announced.clear();
    // The second entry is t/b in each pass, and it keeps the course going when the absurd tile is
    // left out.
    Env().tiles = {AddTemplate("t/absurd", text), Env().tiles[1]};
    Env().secondaryTiles.clear();
    course->LoadWorld();
    course->ResetSetup();
    EXPECT_TRUE(DevLog::Contains(std::string("templates/t/absurd.json: components[0].") + c.logged)) << c.length;
    LayTiles(5);
    ExpectContiguous();
    // Two usable tiles are not laid twice in a row, so they alternate, and the absurd one is sure
    // to come up if it was kept.
    EXPECT_EQ(std::count(announced.begin(), announced.end(), "t/absurd") > 0, c.laid) << c.length;
    for (const auto& tile : course->activeTiles) {
      if (tile->source.name == "t/absurd") {
        EXPECT_EQ(tile->length, 10000.0f);
      }
    }
  }
}

TEST_F(EnvironmentControllerTest, AMissingWorldOrStartTileStillGivesARideableCourse) {
  Constants().environment.environments.clear();
  DevLog::Clear();
  course->LoadWorld();
  EXPECT_TRUE(DevLog::Contains("no entry for World1"));
  course->MoveTiles({0, 0, 0});
  course->MoveTiles({0, 0, 0});
  ASSERT_EQ(course->activeTiles.size(), 3u);
  // Tiles made by TileJson have no children, so finding a Floor shows that a substitute tile was
  // laid.
  EXPECT_NE(course->activeTiles[0]->GetNode().Find("Floor"), nullptr);
  ExpectContiguous();
}

TEST_F(EnvironmentControllerTest, TheStartTileCopiesAnInnerPrefabButLoadsNoBlockVariants) {
  AddTemplate("v/crate", R"({"name": "Crate"})");
  AddTemplate("b/block", R"({"name": "Block", "components": [{"type": "ObstacleBlock", "variants": ["Holder"]}],
      "children": [{"name": "Holder", "components": [{"type": "ObstacleVariant", "variants": ["v/crate"]}],
                    "children": [{"name": "Guide"}]}]})");
  Env().startTile = AddTemplate("t/start", TileJson(100, R"(, "innerPrefabs": ["b/block"])"));
  Env().tiles = {AddTemplate("t/a", TileJson(50, R"(, "innerPrefabs": ["b/block"])"))};
  course->LoadWorld();
  course->MoveTiles({0, 0, 0});
  // The start tile keeps the holder's authored Guide child, while in the regular tile the variant
  // Crate takes its place. The variant list has one entry, so the outcome does not depend on the
  // random seed.
  EXPECT_NE(course->activeTiles[0]->GetNode().Find("Block/Holder/Guide"), nullptr);
  EXPECT_NE(course->activeTiles[1]->GetNode().Find("Block/Holder/Crate"), nullptr);
  EXPECT_EQ(course->activeTiles[1]->GetNode().Find("Block/Holder/Guide"), nullptr);
}

}  // namespace
}  // namespace gv::testing
