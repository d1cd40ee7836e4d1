/*
 * Places boxes by hand at coordinates whose gaps can be worked out on paper, runs one world query,
 * and compares distance, normal, tag or order with the hand result. The parameterised tests share
 * an engine, its physics world and one hit list that successive queries refill. The trigger test
 * also steps the engine, because enter and stay callbacks come from simulation steps rather than
 * from a query. The last two tests need no scene and call the box and segment geometry directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine/Engine.h"
#include "core/physics/Narrowphase.h"
#include "core/physics/PhysicsWorld.h"
#include "core/physics/TriggerListener.h"

namespace gv {
namespace {

/// Counts trigger callbacks by tag.
class ContactLog final : public ComponentOf<ContactLog>, public TriggerListener {
 public:
  static constexpr std::string_view kTypeName = "ContactLog";
  std::vector<std::string> entered;
  std::vector<std::string> stayed;
  void OnTriggerEnter(BoxVolume& trigger) override { entered.push_back(trigger.tag); }
  void OnTriggerStay(BoxVolume& trigger) override { stayed.push_back(trigger.tag); }
};

/// Every behaviour holds on both query paths: the broad phase and the brute-force reference.
class PhysicsQueryTest : public ::testing::TestWithParam<QueryPath> {
 protected:
  // The path is chosen before a test adds its first volume, so the whole test runs on a single
  // path.
  PhysicsQueryTest() : world(engine.AddSystem(std::make_unique<PhysicsWorld>(engine.GetScene()))) {
    world.SetQueryPath(GetParam());
  }

  // The position is the box's centre and the size its full extent, with angles in degrees: a floor
  // at y = -0.5 with height 1 has its top at y = 0.
  BoxVolume& AddBox(const std::string& name, Vec3 position, Vec3 size, std::string tag = {}, Vec3 euler = {}) {
    Node& node = engine.GetScene().CreateNode(name);
    node.SetLocalPlacement(position, Quat::Euler(euler), Vec3::One());
    BoxVolume& box = node.AddComponent<BoxVolume>();
    box.size = size;
    box.tag = std::move(tag);
    return box;
  }

  // The skater's box is 1 x 2 x 1 around the node's position, so its bottom is 1 below that
  // position and its front 0.5 ahead. The expected gaps in the sweeps rely on this.
  KinematicBody& AddSkater(Vec3 position) {
    Node& node = engine.GetScene().CreateNode("Skater");
    node.SetLocalPosition(position);
    BoxVolume& box = node.AddComponent<BoxVolume>();
    box.size = {1, 2, 1};
    box.layer = kLayerSkater;
    return node.AddComponent<KinematicBody>();
  }

  // The engine must stay declared before the world reference, since the constructor adds the
  // system to the engine while binding that reference.
  Engine engine;
  PhysicsWorld& world;
  // Reused between queries. A query replaces the old contents rather than appending, as the
  // shrinking counts in the layer test show.
  std::vector<PhysicsHit> hits;
};

TEST_P(PhysicsQueryTest, FallingOntoAFloorGivesAnUpwardNormalAndTheGap) {
  AddBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  KinematicBody& skater = AddSkater({0, 3, 0});  // bottom at y = 2
  world.SweepBody(skater, Vec3::Down(), 5.0f, hits);
  ASSERT_EQ(hits.size(), 1u);
  // The skater's centre is at 3 and its half height is 1, so its bottom starts at 2, and the
  // floor's top is at 0.
  EXPECT_NEAR(hits[0].distance, 2.0f, 1e-5);
  EXPECT_GT(hits[0].normal.y, 0.1f);
  EXPECT_NEAR(hits[0].point.y, 0.0f, 1e-5);
}

TEST_P(PhysicsQueryTest, AForwardSweepIntoAWallReportsItsFace) {
  AddBox("Floor", {0, -0.5f, 0}, {20, 1, 40});
  AddBox("Wall", {0, 1, 6}, {4, 2, 1}, "Crate");
  KinematicBody& skater = AddSkater({0, 1.05f, 0});
  world.SweepBody(skater, Vec3::Forward(), 10.0f, hits);
  ASSERT_EQ(hits.size(), 1u);  // the floor 0.05 below is not touched
  EXPECT_EQ(hits[0].Tag(), "Crate");
  // The wall's near face is at z = 6 - 0.5 = 5.5 and the skater's front at 0.5, which leaves 5.
  EXPECT_NEAR(hits[0].distance, 5.0f, 1e-5);
  EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-5);
}

TEST_P(PhysicsQueryTest, ARotatedRampReportsItsSlopeNormal) {
  // A slab tilted 20 degrees about x: its top face rises toward +z.
  AddBox("Ramp", {0, 0, 5}, {4, 0.5f, 8}, "Obj_Ramp", {-20, 0, 0});
  KinematicBody& skater = AddSkater({0, 6, 5});
  world.SweepBody(skater, Vec3::Down(), 10.0f, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].Tag(), "Obj_Ramp");
  // The normal of a slope of 20 degrees is (0, cos 20, -sin 20) = (0, 0.9397, -0.3420). Its z is
  // negative because the surface rises toward +z, so it leans back against the climb.
  EXPECT_NEAR(hits[0].normal.y, 0.9397f, 1e-3);
  EXPECT_NEAR(hits[0].normal.z, -0.3420f, 1e-3);
}

TEST_P(PhysicsQueryTest, ASweepThatStartsInContactReportsDistanceZero) {
  AddBox("Block", {0, 1, 0.8f}, {2, 2, 2});
  KinematicBody& skater = AddSkater({0, 1, 0});  // overlaps the block by 0.7 along z
  world.SweepBody(skater, Vec3::Right(), 1.0f, hits);
  ASSERT_EQ(hits.size(), 1u);
  // Compared exactly: a starting overlap is reported as zero, not as a small or negative distance.
  EXPECT_EQ(hits[0].distance, 0.0f);
  // The sweep goes along x, yet the normal follows the shallowest overlap. The block begins at z =
  // -0.2 and the skater ends at 0.5, giving 0.7 along z against 1.5 along x and 2 along y.
  EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-5);  // least penetration: push back along z
}

TEST_P(PhysicsQueryTest, DisabledVolumesAndInactiveNodesAreNeverHit) {
  BoxVolume& disabled = AddBox("Off", {0, 0, 3}, {2, 2, 1});
  disabled.SetEnabled(false);
  BoxVolume& hidden = AddBox("Hidden", {0, 0, 5}, {2, 2, 1});
  hidden.GetNode().SetActive(false);
  PhysicsHit hit;
  EXPECT_FALSE(world.Raycast({0, 0, 0}, Vec3::Forward(), 10, hit));
  world.BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Quat::Identity(), Vec3::Forward(), 10, hits);
  EXPECT_TRUE(hits.empty());
  // Switching the node back on must bring its volume back to queries without adding it again. The
  // nearer box stays disabled, so the first hit is the far one, whose face is at 5 - 0.5 = 4.5.
  hidden.GetNode().SetActive(true);
  ASSERT_TRUE(world.Raycast({0, 0, 0}, Vec3::Forward(), 10, hit));
  EXPECT_EQ(&hit.volume->GetNode(), &hidden.GetNode());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5);
}

TEST_P(PhysicsQueryTest, RaysHonourLayersAndTriggerChoice) {
  BoxVolume& coin = AddBox("Coin", {0, 0, 2}, {1, 1, 1}, "P_Coin");
  coin.isTrigger = true;
  coin.layer = kLayerPickup;
  AddBox("Wall", {0, 0, 4}, {1, 1, 1}, "Wall");
  world.RaycastAll({0, 0, 0}, Vec3::Forward(), 10, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].Tag(), "P_Coin");
  EXPECT_TRUE(hits[0].isTrigger);
  // Ignoring triggers leaves the wall alone; the next query keeps triggers but masks layers, which
  // leaves the coin alone.
  world.RaycastAll({0, 0, 0}, Vec3::Forward(), 10, hits, kAllLayers, TriggerQuery::Ignore);
  ASSERT_EQ(hits.size(), 1u);
  world.RaycastAll({0, 0, 0}, Vec3::Forward(), 10, hits, LayerBit(kLayerPickup));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].Tag(), "P_Coin");
}

TEST_P(PhysicsQueryTest, ACapsuleFindsARailWithinItsRadiusOnly) {
  AddBox("Near", {1.4f, 1, 0}, {0.2f, 0.2f, 6}, "Obj_Rail");  // 1.3 from the axis
  AddBox("Far", {-1.7f, 1, 0}, {0.2f, 0.2f, 6}, "Obj_Rail");  // 1.6 from the axis
  std::vector<BoxVolume*> found;
  // The capsule's axis is the vertical line x = z = 0 from y = 20 down to -10, so both rails lie
  // level with its straight part and only the sideways distance counts.
  world.OverlapCapsule({0, 20, 0}, {0, -10, 0}, 1.5f, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->GetNode().Name(), "Near");
}

TEST_P(PhysicsQueryTest, TriggersEnterOnceAndStayEveryStep) {
  BoxVolume& coin = AddBox("Coin", {0, 1, 0.5f}, {1, 1, 1}, "P_Coin");
  coin.isTrigger = true;
  KinematicBody& skater = AddSkater({0, 1, 0});
  ContactLog& log = skater.GetNode().AddComponent<ContactLog>();
  // Three steps in contact give one enter and two stays: the step that reports the entry does not
  // report a stay as well.
  engine.RunFixedFrames(3.0 / 60.0);
  EXPECT_EQ(log.entered, (std::vector<std::string>{"P_Coin"}));
  EXPECT_EQ(log.stayed.size(), 2u);
  skater.SetPosition({0, 1, 5});  // leave, then come back: a new entry
  // A step has to run while the skater is away. Without it the world would not see the contact
  // end, and the return would count as a stay.
  engine.RunFixedFrames(1.0 / 60.0);
  skater.SetPosition({0, 1, 0});
  engine.RunFixedFrames(1.0 / 60.0);
  EXPECT_EQ(log.entered.size(), 2u);
  log.SetEnabled(false);  // a disabled listener hears nothing
  engine.RunFixedFrames(1.0 / 60.0);
  // The skater still overlaps the coin, so an enabled listener would have heard a third stay here.
  EXPECT_EQ(log.stayed.size(), 2u);
}

// Both boxes have the same place and size, so distance cannot order them and only the tie-break
// decides. Callers get the same order from one run to the next because of it.
TEST_P(PhysicsQueryTest, EqualDistancesComeInJoinOrder) {
  BoxVolume& early = AddBox("Early", {0, 0, 5}, {2, 2, 1});
  AddBox("Late", {0, 0, 5}, {2, 2, 1});
  // Reads the shared hit list when it is called, so it describes the latest query.
  auto names = [this] {
    std::vector<std::string> out;
    for (const PhysicsHit& hit : hits) out.push_back(hit.volume->GetNode().Name());
    return out;
  };
  world.RaycastAll({0, 0, 0}, Vec3::Forward(), 10, hits);
  EXPECT_EQ(names(), (std::vector<std::string>{"Early", "Late"}));
  engine.GetScene().Destroy(early.GetNode());
  AddBox("Again", {0, 0, 5}, {2, 2, 1});  // joins after Late, whatever slot it reuses
  // The skater spans y from -2 to 0 and the boxes from -1 to 1, so the sweep meets both. Its own
  // volume must not appear among the hits.
  world.SweepBody(AddSkater({0, -1, 0}), Vec3::Forward(), 10, hits);
  EXPECT_EQ(names(), (std::vector<std::string>{"Late", "Again"}));
  std::vector<BoxVolume*> found;
  // The overlap query keeps join order too, although it has no distances to sort by.
  world.OverlapBox({0, 0, 5}, {1, 1, 1}, Quat::Identity(), found);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->GetNode().Name(), "Late");
}

// The box is given by centre and half extents: its bottom is at 2 - 0.5 = 1.5 and the floor's top
// at -0.5 + 0.5 = 0.
TEST(OrientedBoxTest, AnUnturnedBoxHasTheWorldAxes) {
  const OrientedBox box = OrientedBox::Axis({0, 2, 0}, {0.5f, 0.5f, 0.5f});
  EXPECT_TRUE(box.IsAxisAligned());
  const auto contact = narrowphase::SweepBox(box, Vec3::Down(), 5, OrientedBox::Axis({0, -0.5f, 0}, {10, 0.5f, 10}));
  ASSERT_TRUE(contact.has_value());
  EXPECT_NEAR(contact->distance, 1.5f, 1e-6);
}

TEST(NarrowphaseTest, SegmentToBoxDistanceIsExact) {
  const OrientedBox unit = OrientedBox::Axis({0, 0, 0}, {1, 1, 1});
  // Turned by 45 degrees, the box points an edge along x at a distance of the square root of 2,
  // not 1. A vertical line at x = 2 is therefore about 0.586 away.
  const OrientedBox turned = OrientedBox::Rotated({0, 0, 0}, {1, 1, 1}, Quat::Euler(0, 45, 0));
  struct Case {
    const char* name;
    Vec3 a, b;
    const OrientedBox* box;
    float distance;
  };
  // The cases cover different nearest features: a face, an edge, a segment's end and a crossing.
  // The point case has zero length, so the calculation must not divide by the segment's length
  // unguarded.
  const Case cases[] = {
      {"crossing", {-5, 0, 0}, {5, 0, 0}, &unit, 0.0f},
      {"parallel to a face", {-5, 3, 0}, {5, 3, 0}, &unit, 2.0f},
      {"past an edge", {3, 3, -5}, {3, 3, 5}, &unit, 2.0f * std::sqrt(2.0f)},
      {"ends short of the box", {4, 0, 0}, {9, 0, 0}, &unit, 3.0f},
      {"skew over a corner", {2, 2, -4}, {2, 2, 4}, &unit, std::sqrt(2.0f)},
      {"a point", {0, 0, 4}, {0, 0, 4}, &unit, 3.0f},
      {"vertical beside a turned box", {2, 10, 0}, {2, -10, 0}, &turned, 2.0f - std::sqrt(2.0f)},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(narrowphase::SegmentBoxDistance(c.a, c.b, *c.box), c.distance, 1e-5f) << c.name;
  }
}

// Runs each parameterised test once per path and puts the path's name in the test name. The lambda
// returns plain letters because the framework accepts only alphanumeric characters and underscores
// there.
INSTANTIATE_TEST_SUITE_P(BothPaths, PhysicsQueryTest, ::testing::Values(QueryPath::Broadphase, QueryPath::BruteForce),
                         [](const auto& info) { return info.param == QueryPath::Broadphase ? "Broadphase" : "BruteForce"; });

}  // namespace
}  // namespace gv
