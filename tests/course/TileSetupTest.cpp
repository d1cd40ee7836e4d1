/*
 * Checks how a tile is filled and adjusted: which pickup holders spawn, where coins go, which
 * item, variant or food is chosen, and how modifiers reshape parts of a tile. Templates and
 * constants are registered first, since the spawned components look them up when they load. Some
 * components are driven by direct calls such as LoadPowerups, GenerateCoins, Load and Apply,
 * others by an engine step. Several choices depend on memory that outlives one tile: the last
 * pickup positions in run, and the last item picked for each spawner ID.
 */
#include <string>
#include <vector>

#include "core/engine/SharedSlot.h"
#include "core/log/DevLog.h"
#include "core/scene/Scene.h"
#include "course/tiles/CoinLinePattern.h"
#include "course/tiles/EnvironmentTile.h"
#include "course/tiles/FoodItemDropObject.h"
#include "course/tiles/ItemSpawn.h"
#include "course/tiles/ObstacleVariant.h"
#include "tests/course/CourseTestFixture.h"

namespace gv::testing {
namespace {

class TileSetupTest : public CourseTest {
 protected:
  // Templates have to exist before anything refers to them by path. The two spacings differ, so
  // mixing up powerups and daily items would change which holders spawn.
  TileSetupTest() {
    Constants().upgrades.coinPrefab =
        AddTemplate("p/coin", R"({"name": "Coin", "children": [{"name": "Trigger", "components": [
            {"type": "BoxVolume", "size": 1, "isTrigger": true, "tag": "P_Coin", "layer": 1}]}]})");
    AddTemplate("p/shield", R"({"name": "Shield"})");
    Constants().gamePowerups.inGamePowerupSpacing = 100.0f;
    Constants().gamePowerups.inGameDailyChallengeSpacing = 50.0f;
  }

  /// A tile with powerup holders at the given local z values and daily holders at others.
  EnvironmentTile& TileWithHolders(const std::vector<float>& powerupZ, const std::vector<float>& dailyZ) {
    std::string children;
    std::string powerups;
    std::string daily;
    // Writes one group node with a child per z value into children and collects the quoted paths,
    // such as "_Powerups_/H0", in refs. The tile component finds its holders through these paths,
    // so names and paths must be built alike.
    auto holders = [&children](const char* group, const std::vector<float>& zs, std::string& refs) {
      children.append(R"({"name": ")").append(group).append(R"(", "children": [)");
      for (size_t i = 0; i < zs.size(); ++i) {
        std::string name = "H";
        name += std::to_string(i);
        if (i > 0) children.append(",");
        children.append(R"({"name": ")").append(name).append(R"(", "position": [0, 0, )").append(std::to_string(zs[i]));
        children.append(R"(], "components": [{"type": "PowerupSpawn", "powerupPrefabs": ["p/shield"], "height": 1.5}]})");
        refs.append(refs.empty() ? "\"" : ", \"").append(group).append("/").append(name).append("\"");
      }
      children.append("]},");
    };
    holders("_Powerups_", powerupZ, powerups);
    holders("_Daily_", dailyZ, daily);
    // Each group ends with a comma, and JSON allows none after the last element. The call is valid
    // even for empty lists, because a group without holders is still written.
    children.pop_back();
    const std::string json = R"({"name": "Tile", "components": [{"type": "EnvironmentTile", "length": 200,
        "powerups": [)" + powerups + R"(], "dailyChallenge": [)" + daily + R"(]}], "children": [)" + children + "]}";
    return *Spawn("t/holders", json).GetComponent<EnvironmentTile>();
  }

  static std::vector<bool> Spawned(const std::vector<NodeRef>& holders) {
    std::vector<bool> out;
    // A holder counts only if it is active and really carries the powerup, so the result keeps one
    // entry per holder in list order.
    for (const NodeRef& h : holders) out.push_back(h->ActiveSelf() && h->FindChild("Shield") != nullptr);
    return out;
  }
};

TEST_F(TileSetupTest, PickupHoldersKeepTheirSpacingAcrossTiles) {
  run.lastPowerupZ = 0.0f;
  run.lastDailyChallengeZ = 0.0f;
  EnvironmentTile& first = TileWithHolders({60, 120, 180, 221}, {40, 60, 90});
  first.LoadPowerups();
  // Counting from 0, 60 is too near and 120 spawns; 180 is only 60 beyond that, and 221 is 101
  // beyond it. Skipped holders do not move the mark.
  EXPECT_EQ(Spawned(first.powerups), (std::vector<bool>{false, true, false, true}));
  EXPECT_FLOAT_EQ(run.lastPowerupZ, 221.0f);
  // The daily items use their own mark and a spacing of 50: 40 is too near, 60 spawns, and 90 is
  // only 30 further on.
  EXPECT_EQ(Spawned(first.dailyChallenge), (std::vector<bool>{false, true, false}));
  EXPECT_FLOAT_EQ(run.lastDailyChallengeZ, 60.0f);
  EXPECT_FLOAT_EQ(first.powerups[1]->FindChild("Shield")->LocalPosition().y, 1.5f);

  EnvironmentTile& third = TileWithHolders({100, 140}, {});
  // The tile is placed before loading because the spacing is measured in world z. The local values
  // 100 and 140 would both lie behind the mark left by the first tile.
  third.GetNode().SetLocalPosition({0, 0, 200});
  third.LoadPowerups();
  EXPECT_EQ(Spawned(third.powerups), (std::vector<bool>{false, true})) << "300 is within 100 of 221, 340 is not";
}

TEST_F(TileSetupTest, CoinLinesIncludeBothEndsAndALengthOfZeroHoldsOneCoin) {
  struct Case {
    float length;
    float spacing;
    std::vector<float> expectedZ;
  };
  // A coin sits at each whole gap that fits, plus one at the start. Length 9 with gaps of 4 ends
  // at 18, since 22 would pass the end at 19. A spacing of -1 gives gaps of 1 going forward.
  const std::vector<Case> cases{{0, 4, {10}}, {8, 4, {10, 14, 18}}, {9, 4, {10, 14, 18}}, {2, -1, {10, 11, 12}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Node& line = engine.GetScene().CreateNode("Line");
    line.SetLocalPosition({3, 1, 10});
    CoinLinePattern& pattern = line.AddComponent<CoinLinePattern>();
    pattern.length = c.length;
    pattern.spacing = c.spacing;
    pattern.height = 2.0f;
    // The fields must be set first, since this call reads them and creates the coins at once.
    pattern.GenerateCoins();
    // Stops the test on a wrong count, so the loop below never asks for a child that is not there.
    ASSERT_EQ(line.ChildCount(), c.expectedZ.size());
    for (size_t i = 0; i < c.expectedZ.size(); ++i) {
      // y is the line's own 1 plus the height of 2.
      EXPECT_EQ(line.Child(i)->WorldPosition(), Vec3(3, 3, c.expectedZ[i]));
    }
  }
}

TEST_F(TileSetupTest, ItemSpawnersSharingAnIdAlternateAndASingleTemplateIsTaken) {
  AddTemplate("i/red", R"({"name": "Red"})");
  AddTemplate("i/blue", R"({"name": "Blue"})");
  // The return type is spelled out because a plain lambda would deduce Node and try to copy the
  // node.
  auto spawnerAt = [this](const char* items, int id) -> Node& {
    const std::string json = std::string(R"({"name": "Spot", "children": [{"name": "Spawner", "position": [4, 0, 0],
        "components": [{"type": "ItemSpawn", "itemPrefabs": )") + items + R"(, "itemID": )" + std::to_string(id) +
                             R"(, "preventDuplicates": true}]}]})";
    return Spawn("t/spot", json);
  };
  std::vector<std::string> shown;
  for (int i = 0; i < 12; ++i) {
    // Each round builds a new spot, so only the selection remembered under ID 7001 links one
    // spawner to the next. With two templates, never repeating the last means strict alternation.
    Node& spot = spawnerAt(R"(["i/red", "i/blue"])", 7001);
    FixedStep();
    ASSERT_EQ(spot.ChildCount(), 1u) << "the spawner replaced itself";
    // The item lands at the spot's origin, not at the spawner's x of 4.
    EXPECT_EQ(spot.Child(0)->LocalPosition(), Vec3::Zero());
    shown.push_back(spot.Child(0)->Name());
  }
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]);

  // With one template the rule against repeats has to give way, or the second and third spot would
  // stay empty. A separate ID keeps the picks above out of it.
  for (int i = 0; i < 3; ++i) {
    Node& spot = spawnerAt(R"(["i/red"])", 7002);
    FixedStep();
    ASSERT_EQ(spot.ChildCount(), 1u);
    EXPECT_EQ(spot.Child(0)->Name(), "Red");
  }

  // The last picks go with the engine: a second game in the same process replays the first.
  ASSERT_TRUE(ItemSpawn::ItemSelections().contains(7001));
  ClearAllShared();
  EXPECT_TRUE(ItemSpawn::ItemSelections().empty());
}

TEST_F(TileSetupTest, VariantsReplaceTheAuthoredChildrenAndPreferTheirWorld) {
  AddTemplate("v/a", R"({"name": "A", "position": [5, 5, 5]})");
  AddTemplate("v/world", R"({"name": "WorldOne"})");
  Node& holder = Spawn("t/variant", R"({"name": "Holder", "components": [{"type": "ObstacleVariant", "variants": ["v/a"]}],
      "children": [{"name": "Guide"}, {"name": "Guide2"}]})");
  holder.GetComponent<ObstacleVariant>()->Load();
  ASSERT_EQ(holder.ChildCount(), 1u);
  EXPECT_EQ(holder.Child(0)->Name(), "A");
  // The template's own position (5, 5, 5) is dropped, so the variant sits exactly where its holder
  // is.
  EXPECT_EQ(holder.Child(0)->LocalPosition(), Vec3::Zero());

  Node& worldHolder = Spawn("t/world", R"({"name": "Holder", "components": [{"type": "ObstacleVariant", "variants": ["v/a"],
      "worldVariants": [{"worldType": "World1", "variantPrefab": "v/world"}]}]})");
  // Both lists offer a candidate and the world's entry wins. Nothing here selects a world, so this
  // relies on World1 being the one in force at the start.
  worldHolder.GetComponent<ObstacleVariant>()->Load();
  EXPECT_EQ(worldHolder.Child(0)->Name(), "WorldOne");

  Node& empty = Spawn("t/empty", R"({"name": "Empty", "components": [{"type": "ObstacleVariant"}], "children": [{"name": "Guide"}]})");
  // Old lines are removed so that the message can only come from the load below.
  DevLog::Clear();
  empty.GetComponent<ObstacleVariant>()->Load();
  // The authored child goes even though there is nothing to put in its place.
  EXPECT_EQ(empty.ChildCount(), 0u);
  EXPECT_TRUE(DevLog::Contains("Empty: ObstacleVariant has no variant"));
}

TEST_F(TileSetupTest, DailyItemShowsTheFoodOfTheCurrentChallenge) {
  Constants().missions.dailyChallengeItems = {
      {DailyChallengeItemType::Food0, AddTemplate("f/apple", R"({"name": "Apple"})"), {}},
      {DailyChallengeItemType::Food3, AddTemplate("f/pizza", R"({"name": "Pizza"})"), {}}};
  // Chooses the second entry, so simply taking the first food in the list would fail.
  run.dailyItem = DailyChallengeItemType::Food3;
  Node& item = Spawn("t/daily", R"({"name": "Daily", "components": [{"type": "DailyChallengeItem"}],
      "children": [{"name": "Placeholder"}, {"name": "Sparkle"}]})");
  FixedStep();
  ASSERT_EQ(item.ChildCount(), 2u);
  // Only the first child is replaced. The new food is added at the end, so Sparkle moves up to
  // index 0.
  EXPECT_EQ(item.Child(0)->Name(), "Sparkle");
  EXPECT_EQ(item.Child(1)->Name(), "Pizza");
}

TEST_F(TileSetupTest, FoodCarrierLowersTheItemAndLetsGoAtTheDropPoint) {
  run.skater = &skater;
  Node& drop = Spawn("t/drop", R"({"name": "Drop", "position": [2, 0, 100], "children": [
      {"name": "Payload"},
      {"name": "Drone", "components": [{"type": "FoodItemDropObject", "droppedObject": "Payload", "objectDropZOffset": 10}]}]})");
  Node& payload = *drop.FindChild("Payload");
  Node& drone = *drop.FindChild("Drone");
  struct Case {
    float skaterZ;
    float droneY;
    bool carried;
  };
  // The drop point is at skater z = 100 - 10 = 90. The drone's height is 20 times the cube of the
  // distance to it over 30: at 75 that is 0.5 cubed, or 2.5, and at 96 it is 0.2 cubed, or 0.16.
  // Order matters, because the payload is let go once 90 is passed.
  for (const Case& c : {Case{60, 20, true}, Case{75, 20 * 0.125f, true}, Case{90, 0, true}, Case{96, 20 * 0.008f, false}}) {
    SCOPED_TRACE(c.skaterZ);
    skater.position.z = c.skaterZ;
    FixedStep();
    EXPECT_NEAR(drone.LocalPosition().y, c.droneY, 1e-4f);
    // While carried, the payload shares the drone's position; after the drop it stays on the
    // ground as the drone climbs away.
    const Vec3 expected = c.carried ? drone.WorldPosition() : Vec3(2, 0, 100);
    EXPECT_NEAR(Distance(payload.WorldPosition(), expected), 0.0f, 1e-4f);
  }
  // The payload reference must not be used after this. The drone removes itself on the next step
  // once it has lost its item, so it is looked up by name again.
  engine.GetScene().Destroy(payload);
  FixedStep();
  EXPECT_EQ(drop.FindChild("Drone"), nullptr);
}

TEST_F(TileSetupTest, ModifiersStretchAndMoveTheirRoots) {
  DevLog::Clear();
  Node& tile = Spawn("t/mod", R"({"name": "Tile", "components": [{"type": "EnvironmentTile", "length": 50, "modifiers": [
      {"type": "ZSizeNear", "root": "Pit", "start": 8, "end": 14, "scaleFactor": 0.125},
      {"type": "XScale", "root": "Barrier", "start": 10, "end": 18, "scaleFactor": 0.1},
      {"type": "ZLocation", "root": "Crates", "start": 40, "end": 25},
      {"type": "ThreeLaneSwap", "root": "Crates", "start": 0, "end": 99},
      {"type": 9, "root": "Crates", "start": 0, "end": 99}]}],
      "children": [{"name": "Pit"}, {"name": "Barrier", "scale": [1, 2, 3]}, {"name": "Crates", "position": [1, 2, 40]}]})");
  // Type 9 is reported with its index in the list, while the entries before it still load and
  // work.
  EXPECT_TRUE(DevLog::Contains("modifiers[4].type: not a modifier type"));
  const EnvironmentTile& t = *tile.GetComponent<EnvironmentTile>();
  // At 0 each root takes its start value times the scale factor: 8 * 0.125 = 1 for Pit and 10 *
  // 0.1 = 1 for Barrier. ZLocation uses its start of 40 directly, and ThreeLaneSwap leaves Crates
  // where they are.
  for (const auto& m : t.modifiers) m.Apply(0.0f);
  EXPECT_EQ(tile.FindChild("Pit")->LocalScale(), Vec3(1, 1, 1));
  EXPECT_EQ(tile.FindChild("Barrier")->LocalScale(), Vec3(1, 2, 3));
  EXPECT_EQ(tile.FindChild("Crates")->LocalPosition(), Vec3(1, 2, 40));
  for (const auto& m : t.modifiers) m.Apply(7.0f);  // clamped to 1
  EXPECT_FLOAT_EQ(tile.FindChild("Pit")->LocalScale().z * 8.0f, 14.0f);
  EXPECT_FLOAT_EQ(tile.FindChild("Barrier")->LocalScale().x, 1.8f);
  // XScale changes x alone, so the authored z of 3 survives.
  EXPECT_FLOAT_EQ(tile.FindChild("Barrier")->LocalScale().z, 3.0f);
  EXPECT_EQ(tile.FindChild("Crates")->LocalPosition(), Vec3(1, 2, 25));
}

}  // namespace
}  // namespace gv::testing
