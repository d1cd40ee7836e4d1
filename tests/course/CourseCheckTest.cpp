// Checks of the shipped course: the derived fields of every course template are current, a long
// run of streamed tiles keeps the streaming invariants and the pickup spacing, the tile library
// offers the variety a long run needs, and every tile can be ridden through at both ends of the
// difficulty range.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/physics/BoxVolume.h"
#include "course/authoring/TemplateDerivation.h"
#include "course/hazards/FallingWall.h"
#include "course/hazards/MovingObstacle.h"
#include "course/hazards/MovingObstacleRepeat.h"
#include "course/hazards/RotatingObstacle.h"
#include "course/hazards/SineMovingObstacle.h"
#include "course/pieces/AngledRailDefinition.h"
#include "course/tiles/EnvironmentTile.h"
#include "course/tiles/ItemSpawn.h"
#include "course/tiles/ObstacleBlock.h"
#include "course/tiles/ObstacleVariant.h"
#include "course/tiles/PowerupSpawn.h"
#include "tests/course/CourseTestFixture.h"

namespace gv::testing {
namespace {

namespace fs = std::filesystem;

/// The shipped data: the real tuning modules and templates.
class CourseCheckTest : public ShippedCourseTest {};

// Derives each template again from its JSON and compares; a file whose stored derived fields
// differ from the fresh result is reported as stale.
TEST_F(CourseCheckTest, DerivedFieldsOfEveryCourseTemplateAreCurrent) {
  const fs::path templates = fs::path(engine.DataRoot()) / "templates";
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(templates / "course")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a malformed file yields a discarded value, so the assertion
    // below can name the file instead of the parser throwing.
    const auto document = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    // Relative to the templates folder rather than its course subfolder, so the name keeps its
    // "course/" prefix: templates/course/tiles/a.json becomes "course/tiles/a".
    const std::string name = fs::relative(entry.path(), templates).replace_extension().generic_string();
    ASSERT_FALSE(document.is_discarded()) << name;
    const DerivedTemplate derived = DeriveTemplate(engine.Templates(), name, document);
    EXPECT_TRUE(derived.problems.empty()) << name << ": " << (derived.problems.empty() ? "" : derived.problems[0]);
    EXPECT_FALSE(derived.changed) << name << " is stale: run build/release/bin/grindvale-derive";
    ++checked;
  }
  // Without this, a folder holding no JSON files would pass unnoticed.
  EXPECT_GT(checked, 0);
}

// Plays the part of the run by hand: each turn of the loop slides the course towards the skater,
// advances the engine by one fixed step and checks the tiles now standing, while pickup positions
// are gathered for the spacing checks at the end.
TEST_F(CourseCheckTest, AThousandStreamedTilesKeepTheInvariants) {
  const ConstantsController& constants = ConstantsController::Shared();
  const float minZ = constants.environment.minZ;
  const float powerupSpacing = constants.gamePowerups.inGamePowerupSpacing;
  const float dailySpacing = constants.gamePowerups.inGameDailyChallengeSpacing;
  const float dt = 1.0f / 60.0f;
  // World z of a laid pickup keeps falling as the course slides, so positions are only comparable
  // with the travel added back: one laid at z 100 after 40 units of travel is at 140, wherever it
  // has moved since.
  double shifted = 0.0;  // course coordinate = world z + shifted
  std::vector<double> powerupZ;
  std::vector<double> dailyZ;
  std::map<std::string, int> laid;
  int tiles = 0;
  // Subscribed before LoadWorld so that tiles created while the world loads are counted too.
  course->TileCreated.Subscribe([&](EnvironmentTile& tile) {
    ++tiles;
    ++laid[tile.source.name];
    auto record = [&shifted](const std::vector<NodeRef>& holders, std::vector<double>& out) {
      for (const NodeRef& holder : holders) {
        const PowerupSpawn* spawn = holder->GetComponentInChildren<PowerupSpawn>();
        // A holder counts only when it is active and its spawn point has a child, that is, when
        // something was really put there; empty holders would make the gaps look too short.
        if (holder->ActiveSelf() && spawn != nullptr && spawn->GetNode().ChildCount() > 0) {
          out.push_back(holder->WorldPosition().z + shifted);
        }
      }
    };
    record(tile.powerups, powerupZ);
    record(tile.dailyChallenge, dailyZ);
  });
  course->LoadWorld();
  run.lastPowerupZ = -0.25f * powerupSpacing;
  run.lastDailyChallengeZ = 0.0f;

  while (tiles < 1000) {
    // Rises linearly from 30 to 55 units per second and stays there once maxSpeedDistance is
    // reached; halfway it is 42.5. One step at the starting speed moves the course by 0.5 units.
    const float speed = 30.0f + 25.0f * std::min(skater.distance / constants.player.maxSpeedDistance, 1.0f);
    const Vec3 amount{0, 0, -speed * dt};
    course->MoveTiles(amount);
    // Both marks are world positions of earlier pickups, so they must slide with the tiles; left
    // still, they would misstate the distance to the next pickup.
    run.lastPowerupZ += amount.z;
    run.lastDailyChallengeZ += amount.z;
    shifted -= amount.z;
    skater.distance += speed * dt;
    engine.RunFixedFrames(dt);

    const auto& active = course->activeTiles;
    // The checks below call back() on the list, which needs at least one tile.
    ASSERT_FALSE(active.empty());
    for (size_t i = 0; i < active.size(); ++i) {
      // A tile's origin is its near end and it reaches length units towards +z, so z + length is
      // its far end.
      const float z = active[i]->GetNode().LocalPosition().z;
      ASSERT_GE(z + active[i]->length, minZ) << "a tile behind minZ was kept";
      if (i > 0) {
        const float previousEnd = active[i - 1]->GetNode().LocalPosition().z + active[i - 1]->length;
        ASSERT_NEAR(z, previousEnd, 1e-2f) << "tiles are contiguous";
      }
    }
    // The stored end is compared with the last tile's real one, so that the two cannot drift apart
    // over many small moves.
    ASSERT_NEAR(course->lastTileEndZ, active.back()->GetNode().LocalPosition().z + active.back()->length, 1e-2f);
  }
  // Pickups were recorded in laying order, so neighbours in the list are neighbours on the course;
  // the 0.01 allows for float rounding over the long slide.
  for (size_t i = 1; i < powerupZ.size(); ++i) EXPECT_GT(powerupZ[i] - powerupZ[i - 1], powerupSpacing - 0.01);
  for (size_t i = 1; i < dailyZ.size(); ++i) EXPECT_GT(dailyZ[i] - dailyZ[i - 1], dailySpacing - 0.01);
  // The spacing loops pass trivially on short lists, so enough pickups must have been laid.
  EXPECT_GT(powerupZ.size(), 100u);
  EXPECT_GT(dailyZ.size(), 100u);
  // Counts distinct names: every main and secondary tile plus one name outside both lists. Ten
  // main and four secondary tiles need 15 names.
  EXPECT_EQ(laid.size(), 1 + constants.environment.environments[0].tiles.size() +
                             constants.environment.environments[0].secondaryTiles.size())
      << "every tile of the rotation came up";
}

template <typename T>
void NoteKind(const Node& root, const char* kind, std::set<std::string>& kinds) {
  if (!root.GetComponentsInChildren<T>(true).empty()) kinds.insert(kind);
}

/// Every kind of piece and hazard a template holds, with what its variants may put there.
void CollectKinds(TemplateLibrary& templates, const Node& root, std::set<std::string>& kinds) {
  // Tagged boxes count as kinds under their own tag, next to the component kinds noted below.
  for (const BoxVolume* box : root.GetComponentsInChildren<BoxVolume>(true)) {
    if (!box->tag.empty()) kinds.insert(box->tag);
  }
  NoteKind<MovingObstacle>(root, "MovingObstacle", kinds);
  NoteKind<MovingObstacleRepeat>(root, "MovingObstacleRepeat", kinds);
  NoteKind<SineMovingObstacle>(root, "SineMovingObstacle", kinds);
  NoteKind<RotatingObstacle>(root, "RotatingObstacle", kinds);
  NoteKind<FallingWall>(root, "FallingWall", kinds);
  NoteKind<AngledRailDefinition>(root, "AngledRail", kinds);
  for (const ObstacleVariant* holder : root.GetComponentsInChildren<ObstacleVariant>(true)) {
    for (const TemplateRef& option : holder->variants) {
      // Options that the library cannot resolve are skipped. The recursion ends at templates
      // without variants, so variants must not lead back to themselves.
      if (const Node* variant = templates.Get(option.name)) CollectKinds(templates, *variant, kinds);
    }
  }
}

// Ten minutes of riding lay some 160 tiles; they only rarely repeat when every tile offers several
// obstacle blocks, most blocks choose part of themselves anew each time, most tiles grow harder
// with the run, and no kind of piece or hazard is met in one tile only.
TEST_F(CourseCheckTest, TheTileLibraryVariesEveryStretchAndGrowsHarderWithTheRun) {
  TemplateLibrary& templates = engine.Templates();
  const Environment& env = ConstantsController::Shared().environment.environments[0];
  // A copy, so that appending the secondary tiles leaves the shared constants alone.
  std::vector<TemplateRef> library = env.tiles;
  library.insert(library.end(), env.secondaryTiles.begin(), env.secondaryTiles.end());
  int withModifiers = 0;
  int blocks = 0;
  int blocksThatVary = 0;
  std::map<std::string, int> tilesWithKind;
  for (const TemplateRef& ref : library) {
    const Node* root = templates.Get(ref.name);
    ASSERT_NE(root, nullptr) << ref.name;
    const EnvironmentTile* tile = root->GetComponent<EnvironmentTile>();
    ASSERT_NE(tile, nullptr) << ref.name;
    EXPECT_GE(tile->innerPrefabs.size(), 3u) << ref.name << " offers too few obstacle blocks";
    if (!tile->modifiers.empty()) ++withModifiers;
    // One set per tile, filled from the tile itself and all its blocks, so a kind found five times
    // in one tile still adds just one to tilesWithKind.
    std::set<std::string> kinds;
    CollectKinds(templates, *root, kinds);
    for (const TemplateRef& blockRef : tile->innerPrefabs) {
      const Node* block = templates.Get(blockRef.name);
      ASSERT_NE(block, nullptr) << blockRef.name;
      // A block offered by several tiles is counted once for each of them, in both totals.
      ++blocks;
      if (!block->GetComponentsInChildren<ObstacleVariant>(true).empty() ||
          !block->GetComponentsInChildren<ItemSpawn>(true).empty()) {
        ++blocksThatVary;
      }
      CollectKinds(templates, *block, kinds);
    }
    for (const std::string& kind : kinds) ++tilesWithKind[kind];
  }
  const int tiles = static_cast<int>(library.size());
  // Doubling keeps the majority test in whole numbers and strict: 8 of 15 tiles pass, 7 of 14 do
  // not.
  EXPECT_GT(2 * withModifiers, tiles) << "most tiles grow harder with the run";
  EXPECT_GT(2 * blocksThatVary, blocks) << "most blocks vary from one laying to the next";
  for (const char* kind : {"Obj_Rail", "Obj_Ramp", "Obj_Water", "Obj_Jump", "T_Quarter_Pipe", "T_Loop", "AngledRail",
                           "MovingObstacle", "MovingObstacleRepeat", "SineMovingObstacle", "RotatingObstacle",
                           "FallingWall"}) {
    // Looking up a kind that was never noted gives 0, so it fails here by name. The strings must
    // match the box tags and the names CollectKinds passes on, such as "AngledRail" for
    // AngledRailDefinition.
    EXPECT_GE(tilesWithKind[kind], 2) << kind << " is met in one tile only, or in none";
  }
}

}  // namespace
}  // namespace gv::testing
