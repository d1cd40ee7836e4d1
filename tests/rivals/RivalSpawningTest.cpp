/*
 * Checks how rivals come onto the course and leave it again. A tile with markers is built by hand
 * and announced through the course's TileCreated event, as a stand-alone trigger for the spawner,
 * whose list of rival nodes is then compared with what the markers allow. The second test follows
 * one placed rival through waiting, riding and removal.
 */
#include <string>
#include <vector>

#include "core/log/DevLog.h"
#include "course/tiles/CPUMarker.h"
#include "tests/rivals/RivalFixture.h"

namespace gv::test {
namespace {

class RivalSpawningTest : public RivalFixture {
 protected:
  /// A tile laid at z 200 with one marker per entry, each entry that marker's candidate points.
  EnvironmentTile& TileWithMarkers(const std::vector<std::vector<Vec3>>& markers) {
    Node& node = engine->GetScene().CreateNode("MarkedTile");
    node.SetWorldPosition({0, 0, 200});
    auto& tile = node.AddComponent<EnvironmentTile>();
    tile.length = 100;
    for (size_t i = 0; i < markers.size(); ++i) {
      Node& markerNode = engine->GetScene().CreateNode("Marker_" + std::to_string(i), &node);
      // Markers stand 10 units apart along the tile, at z 200, 210, 220 and so on; an empty entry
      // makes a marker without points.
      markerNode.SetLocalPosition({0, 0, 10.0f * static_cast<float>(i)});
      auto& marker = markerNode.AddComponent<CPUMarker>();
      marker.potentialPoints = markers[i];
      tile.cpuMarkers.emplace_back(&marker);
    }
    return tile;
  }
};

TEST_F(RivalSpawningTest, ANewTilePlacesRivalsWhileFewerThanTheMostAreAhead) {
  const std::vector<Vec3> onePoint{{-6, 0, 0}};
  struct Case {
    int ahead;   ///< rivals already beyond cpuCounterDist
    int passed;  ///< rivals already nearer than it
    std::vector<std::vector<Vec3>> markers;
    int added;
  };
  // With a limit of 3, the number added is 3 minus those ahead, at most one per marker that has
  // points. The last row has room for 3 - 1 = 2, and the empty marker uses up none of it.
  const std::vector<Case> cases{
      {2, 0, {onePoint, onePoint, onePoint}, 1},
      {0, 2, {onePoint, onePoint, onePoint}, 3},
      {3, 0, {onePoint, onePoint, onePoint}, 0},
      {1, 0, {{}, onePoint, onePoint}, 2},
  };
  for (const Case& c : cases) {
    StartEngine();
    Load();
    Constants().cpuPlayer.maxCPUCount = 3;
    Constants().cpuPlayer.cpuCounterDist = 40;
    // These stand at z 100 and beyond, past the counting distance of 40; the passed ones, at 10
    // and 20, are nearer and take no place.
    for (int i = 0; i < c.ahead; ++i) AddRival({0, 0.25f, 100.0f + 10.0f * static_cast<float>(i)});
    for (int i = 0; i < c.passed; ++i) AddRival({0, 0.25f, 10.0f + 10.0f * static_cast<float>(i)});
    const size_t before = run->Spawner().RivalNodes().size();
    // Cleared after the rivals above are made, so that the log check sees only what the new tile
    // caused.
    DevLog::Clear();
    course->TileCreated.Raise(TileWithMarkers(c.markers));
    ASSERT_EQ(run->Spawner().RivalNodes().size(), before + static_cast<size_t>(c.added)) << c.ahead << " ahead";
    EXPECT_EQ(DevLog::HasError("a rival marker without potentialPoints"), c.markers.front().empty());
    // The new ones stand on their markers' points, a little above, set on their way down.
    for (size_t i = before; i < run->Spawner().RivalNodes().size(); ++i) {
      Node& node = *run->Spawner().RivalNodes()[i].Get();
      auto* rival = node.GetComponent<CPUPlayer>();
      ASSERT_NE(rival, nullptr);
      EXPECT_EQ(node.Parent(), &run->GetNode());
      EXPECT_FLOAT_EQ(node.WorldPosition().x, -6.0f);
      EXPECT_FLOAT_EQ(node.WorldPosition().y, 0.2f);
      EXPECT_FLOAT_EQ(rival->mover.Velocity().y, 1.0f);
      EXPECT_FALSE(rival->IsRunning());
    }
  }
}

TEST_F(RivalSpawningTest, PlacedRivalsWaitThenRideTheirPathsUntilTheyFallBehind) {
  Load();
  const float minZ = Constants().environment.minZ;
  course->TileCreated.Raise(TileWithMarkers({{{-9, 0, 0}}}));
  ASSERT_EQ(run->Spawner().RivalNodes().size(), 1u);
  auto& rival = *run->Spawner().RivalNodes().front().Get()->GetComponent<CPUPlayer>();
  // Tells when the rival is gone; after that the plain reference `rival` must not be touched.
  const NodeRef rivalNode(&rival.GetNode());
  Seconds(1);
  EXPECT_FALSE(rival.IsRunning()) << "it waits while the skater stands";
  EXPECT_NEAR(rival.GetNode().WorldPosition().y, 0.05f, 0.01f) << "on the course";

  StartRunning();
  bool ran = false;
  // At most 3600 steps, so that the test ends even if the rival is never removed.
  for (int i = 0; i < 60 * 60 && rivalNode; ++i) {
    Steps(1);
    // The step just taken may have removed the rival, so this is asked before reading from it.
    if (!rivalNode) break;
    ran = ran || rival.IsRunning();
    // Allows 2 units past the limit, since a rival moves in whole steps and can overshoot it
    // before it is removed.
    ASSERT_GT(rival.ReferenceZ(), minZ - 2.0f) << "removed as soon as it falls behind";
  }
  EXPECT_TRUE(ran) << "it set off once the skater came near";
  EXPECT_FALSE(rivalNode) << "and was removed behind the course";
}

}  // namespace
}  // namespace gv::test
