/*
 * Drops and throws jointed models built from JSON templates, and checks what the simulation leaves
 * behind. A model starts out animated; enabling the rag doll creates its bodies and gives them a
 * velocity, fixed steps move them, and disabling it removes the bodies and restores the bones.
 * Bodies can therefore be inspected only between those two calls. Further tests cover
 * repeatability down to the bit, bad authored values, and a model that has no parts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/engine/Engine.h"
#include "core/log/DevLog.h"
#include "core/physics/PhysicsWorld.h"
#include "core/physics/Ragdoll.h"

namespace gv {
namespace {

/// Stands in for the model's animation state machine: only its enabled flag matters here.
class Animator final : public ComponentOf<Animator> {
 public:
  static constexpr std::string_view kTypeName = "Animator";
};

/// A skater's rag doll as a template: pelvis, spine, head, two-part arms and legs, 1.9 units
/// tall, standing on its feet at the node's origin.
constexpr std::string_view kSkater = R"({
  "name": "Skater",
  "components": [ { "type": "Ragdoll", "friction": 0.7 } ],
  "children": [ { "name": "Pelvis", "position": [0, 1.0, 0],
    "components": [ { "type": "RagdollPart", "center": [0, 0.1, 0], "size": [0.5, 0.3, 0.3], "mass": 3 } ],
    "children": [
      { "name": "Spine", "position": [0, 0.25, 0],
        "components": [ { "type": "RagdollPart", "center": [0, 0.3, 0], "size": [0.55, 0.6, 0.3], "mass": 5, "swingLimit": 40 } ],
        "children": [
          { "name": "Head", "position": [0, 0.6, 0],
            "components": [ { "type": "RagdollPart", "center": [0, 0.18, 0], "size": [0.3, 0.35, 0.3], "mass": 1.5, "swingLimit": 45 } ] },
          { "name": "ArmL", "position": [-0.35, 0.55, 0],
            "components": [ { "type": "RagdollPart", "center": [0, -0.2, 0], "size": [0.15, 0.4, 0.15], "mass": 1, "swingLimit": 120 } ],
            "children": [ { "name": "ForearmL", "position": [0, -0.4, 0],
              "components": [ { "type": "RagdollPart", "center": [0, -0.2, 0], "size": [0.12, 0.4, 0.12], "mass": 0.8, "swingLimit": 90 } ] } ] },
          { "name": "ArmR", "position": [0.35, 0.55, 0],
            "components": [ { "type": "RagdollPart", "center": [0, -0.2, 0], "size": [0.15, 0.4, 0.15], "mass": 1, "swingLimit": 120 } ],
            "children": [ { "name": "ForearmR", "position": [0, -0.4, 0],
              "components": [ { "type": "RagdollPart", "center": [0, -0.2, 0], "size": [0.12, 0.4, 0.12], "mass": 0.8, "swingLimit": 90 } ] } ] } ] },
      { "name": "ThighL", "position": [-0.14, 0, 0],
        "components": [ { "type": "RagdollPart", "center": [0, -0.25, 0], "size": [0.2, 0.5, 0.2], "mass": 2, "swingLimit": 80 } ],
        "children": [ { "name": "ShinL", "position": [0, -0.5, 0],
          "components": [ { "type": "RagdollPart", "center": [0, -0.25, 0], "size": [0.16, 0.5, 0.16], "mass": 1.5, "swingLimit": 75 } ] } ] },
      { "name": "ThighR", "position": [0.14, 0, 0],
        "components": [ { "type": "RagdollPart", "center": [0, -0.25, 0], "size": [0.2, 0.5, 0.2], "mass": 2, "swingLimit": 80 } ],
        "children": [ { "name": "ShinR", "position": [0, -0.5, 0],
          "components": [ { "type": "RagdollPart", "center": [0, -0.25, 0], "size": [0.16, 0.5, 0.16], "mass": 1.5, "swingLimit": 75 } ] } ] } ] } ]
})";

/// A board: one flat body, no joints.
constexpr std::string_view kBoard = R"({
  "name": "Board",
  "components": [ { "type": "Ragdoll" }, { "type": "RagdollPart", "center": [0, 0.08, 0], "size": [0.5, 0.12, 1.6], "mass": 2 } ]
})";

class RagdollTest : public ::testing::Test {
 protected:
  // Component types are registered before the templates are read, because the template text names
  // them by type.
  RagdollTest() : world(engine.AddSystem(std::make_unique<PhysicsWorld>(engine.GetScene()))) {
    RegisterPhysicsComponents(engine.Registry());
    engine.Templates().AddFromText("skater", kSkater);
    engine.Templates().AddFromText("board", kBoard);
  }

  // Takes the centre and the full size, so a slab at y = -0.5 with height 1 has its top at 0.
  BoxVolume& AddSolid(Vec3 position, Vec3 size, Vec3 euler = {}) {
    Node& node = engine.GetScene().CreateNode("Solid");
    node.SetLocalPlacement(position, Quat::Euler(euler), Vec3::One());
    BoxVolume& box = node.AddComponent<BoxVolume>();
    box.size = size;
    return box;
  }

  // The name must be one of the loaded templates, since the lookup result is dereferenced
  // unchecked. The model is placed before Setup runs, and the returned reference lasts until the
  // test destroys the node.
  Ragdoll& Spawn(std::string_view name, Vec3 position, Vec3 euler = {}) {
    Node& model = engine.GetScene().Instantiate(*engine.Templates().Get(name));
    model.SetLocalPlacement(position, Quat::Euler(euler), Vec3::One());
    Ragdoll& ragdoll = *model.GetComponent<Ragdoll>();
    ragdoll.Setup();
    return ragdoll;
  }

  /// The lowest corner of any body.
  static float LowestPoint(const Ragdoll& ragdoll) {
    // Stays at this large value when there are no bodies, so the result means something only while
    // the rag doll is enabled.
    float lowest = 1e9f;
    for (const RigidPart& body : ragdoll.Bodies()) {
      const Bounds b = body.Shape().WorldBounds();
      lowest = std::min(lowest, b.Min().y);
    }
    return lowest;
  }

  Engine engine;
  PhysicsWorld& world;
};

struct DropCase {
  const char* name;
  const char* model;
  Vec3 euler;        ///< of the model when it is dropped
  Vec3 velocity;     ///< thrown with
  bool overObstacles;  ///< a ramp and a rail lie in the way
};

TEST_F(RagdollTest, DroppedFromFiveUnitsItComesToRestOnTheFloorWithinThreeSeconds) {
  AddSolid({0, -0.5f, 0}, {200, 1, 200});  // floor top at y = 0
  const DropCase cases[] = {
      {"standing", "skater", {}, {}, false},
      {"thrown forward while lying", "skater", {90, 0, 0}, {0, -5, 15}, false},
      {"flung sideways, head down", "skater", {0, 30, 170}, {12, 6, -4}, false},
      {"onto a ramp and a rail", "skater", {20, 0, 30}, {0, 0, 6}, true},
      {"board", "board", {0, 0, 60}, {2, 0, 10}, false},
  };
  // The obstacles are built once and switched on or off per case, so the cases share one scene.
  BoxVolume& ramp = AddSolid({0, 0.6f, 4}, {6, 0.5f, 8}, {-15, 0, 0});
  BoxVolume& rail = AddSolid({-1.5f, 1.0f, 2}, {0.2f, 0.2f, 10});
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    ramp.SetEnabled(c.overObstacles);
    rail.SetEnabled(c.overObstacles);
    Ragdoll& ragdoll = Spawn(c.model, {0, 0, 0}, c.euler);
    // Lift it so that its lowest point starts 5 units above the floor.
    ragdoll.EnableRagdoll({});
    // Bodies exist only while the rag doll is enabled, so it is enabled briefly without velocity
    // just to be measured.
    const float lowest = LowestPoint(ragdoll);
    ragdoll.DisableRagdoll();
    // The model moves while it is kinematic, and the next enable builds the bodies at the new
    // height. The standing skater's lowest point is 0, so it rises by 5; the board, rolled 60
    // degrees, reaches about -0.206 and rises by about 5.206.
    ragdoll.GetNode().Translate({0, 5.0f - lowest, 0});
    ragdoll.EnableRagdoll(c.velocity);
    ASSERT_NEAR(LowestPoint(ragdoll), 5.0f, 1e-4);

    int steps = 0;
    // 180 steps of 1/60 s are the three seconds allowed, and the loop ends early once the model
    // rests.
    while (!ragdoll.IsResting() && steps < 180) {
      engine.RunFixedFrames(1.0 / 60.0);
      ++steps;
      for (const RigidPart& body : ragdoll.Bodies()) {
        // Checked before the height, because std::min keeps its first argument when the second is
        // not a number: LowestPoint would silently skip a broken body.
        ASSERT_TRUE(body.position.IsFinite() && std::isfinite(body.rotation.w));
      }
      // A fast landing may sink up to 0.25 for a moment. Once at rest the limit below tightens to
      // 0.05.
      ASSERT_GT(LowestPoint(ragdoll), -0.25f) << "fell into the floor at step " << steps;
    }
    EXPECT_TRUE(ragdoll.IsResting()) << "still moving after 3 s";
    EXPECT_GT(LowestPoint(ragdoll), -0.05f);
    // With obstacles the model may come to rest on the ramp or the rail, so there is no upper
    // limit in that case.
    if (!c.overObstacles) {
      EXPECT_LT(LowestPoint(ragdoll), 0.05f);  // lying on it, not hovering
    }
    // Removes the model so that the next one does not land on it.
    engine.GetScene().Destroy(ragdoll.GetNode());
  }
}

TEST_F(RagdollTest, FallsWithTheGivenVelocityMovesWithTheSceneAndReturnsToAnimation) {
  AddSolid({0, -0.5f, 0}, {200, 1, 200});
  Ragdoll& ragdoll = Spawn("skater", {0, 2, 0});
  Animator& animator = ragdoll.GetNode().AddComponent<Animator>();
  // Spawn has already run Setup, before the animator existed. The reference is cleared and Setup
  // run again so that the search itself is tested.
  ragdoll.animator = CompRef<Component>();
  ragdoll.Setup();  // finds the state machine on its own node
  Node& shin = *ragdoll.GetNode().Find("Pelvis/ThighL/ShinL");
  // Recorded before the simulation takes over the bones, as the value that disabling must restore.
  const Vec3 animatedShin = shin.LocalPosition();
  // Pelvis, spine and head, four arm parts and four leg parts make 11.
  ASSERT_EQ(ragdoll.rbs.size(), 11u);
  EXPECT_FALSE(ragdoll.IsDynamic());

  const Vec3 thrown{3, 1, 6};
  ragdoll.EnableRagdoll(thrown);
  EXPECT_FALSE(animator.Enabled());
  for (const RigidPart& body : ragdoll.Bodies()) {
    // The throw reaches each body unchanged and adds no spin, so the model starts out moving as
    // one piece.
    EXPECT_EQ(body.velocity, thrown);
    EXPECT_EQ(body.angularVelocity, Vec3{});
  }
  engine.RunFixedFrames(0.25);
  const Vec3 pelvis = ragdoll.GetNode().Find("Pelvis")->WorldPosition();
  // Without hindrance 6 units per second for 0.25 s gives 1.5; the bound of 1 leaves room for
  // damping and the pull of the joints.
  EXPECT_GT(pelvis.z, 1.0f);  // carried forward by the throw

  // A scene shift moves every body and its bone by the offset, and nothing else happens.
  const std::vector<RigidPart> before = ragdoll.Bodies();
  const Vec3 shift{0, 0, -0.75f};
  ragdoll.Move(shift);
  // Both lists are held by value, so the earlier one still has the positions from before the move.
  const std::vector<RigidPart> after = ragdoll.Bodies();
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR((after[i].position - before[i].position - shift).Length(), 0.0f, 1e-5);
    EXPECT_EQ(after[i].rotation, before[i].rotation);
  }
  // The bodies were compared above; this checks that the bone was written as well, with no
  // simulation step in between.
  EXPECT_NEAR((ragdoll.GetNode().Find("Pelvis")->WorldPosition() - pelvis - shift).Length(), 0.0f, 1e-4);

  ragdoll.DisableRagdoll();
  EXPECT_FALSE(ragdoll.IsDynamic());
  EXPECT_TRUE(ragdoll.Bodies().empty());
  EXPECT_TRUE(animator.Enabled());
  // Compared exactly: the local position must be put back from a stored value, not worked out
  // again from the body.
  EXPECT_EQ(shin.LocalPosition(), animatedShin);
  // The model stands at y = 2 and the pelvis sits 1 above it, giving 3. The model's own node has
  // not followed the throw.
  EXPECT_NEAR(ragdoll.GetNode().Find("Pelvis")->WorldPosition().y, 3.0f, 1e-5);  // back on the model
  engine.RunFixedFrames(0.1);  // kinematic: nothing simulates it
  EXPECT_NEAR(ragdoll.GetNode().Find("Pelvis")->WorldPosition().y, 3.0f, 1e-5);
}

TEST_F(RagdollTest, TheSameThrowGivesTheSamePoseBitForBit) {
  AddSolid({0, -0.5f, 0}, {200, 1, 200});
  AddSolid({1, 0.5f, 3}, {2, 1, 2}, {0, 30, 0});
  // Both runs share one engine and world, so state left over from the first throw would show up as
  // a difference in the second.
  auto throwOnce = [this] {
    Ragdoll& ragdoll = Spawn("skater", {0, 3, 0}, {10, 20, 30});
    ragdoll.EnableRagdoll({2, 4, 9});
    engine.RunFixedFrames(1.5);
    std::vector<float> pose;
    for (const RigidPart& body : ragdoll.Bodies()) {
      // Seven floats per body, 77 for the skater, copied out before the model is destroyed.
      pose.insert(pose.end(), {body.position.x, body.position.y, body.position.z, body.rotation.x, body.rotation.y,
                               body.rotation.z, body.rotation.w});
    }
    engine.GetScene().Destroy(ragdoll.GetNode());
    return pose;
  };
  const std::vector<float> first = throwOnce();
  const std::vector<float> second = throwOnce();
  // Must stop the test on a mismatch, because the comparison below reads the first list's length
  // from both.
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes allows no tolerance: a difference in the last bit fails, and so does 0 against
  // -0, which == would accept.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST_F(RagdollTest, MalformedAuthoredValuesAreLoggedAndFallBackToDefaults) {
  struct Case {
    const char* component;
    const char* field;
  };
  // Each entry has one bad value, and the log must name that field.
  const Case cases[] = {
      {R"({"type": "RagdollPart", "mass": -2})", "mass"},
      {R"({"type": "RagdollPart", "size": [0.3, 0, 0.3]})", "size"},
      {R"({"type": "RagdollPart", "swingLimit": 270})", "swingLimit"},
      {R"({"type": "Ragdoll", "substeps": 0})", "substeps"},
      {R"({"type": "Ragdoll", "restitution": 3})", "restitution"},
      {R"({"type": "Ragdoll", "collisionLayers": [0, 40]})", "collisionLayers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    // The log outlives a case, so without this an earlier message naming the same field could
    // satisfy the check.
    DevLog::Clear();
    const std::string text = std::string(R"({"name": "Bad", "components": [)") + c.component + "]}";
    const Node* bad = engine.Templates().AddFromText("bad", text);
    // A bad value does not reject the template: the node still loads, with the default in its
    // place.
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(DevLog::Contains(c.field));
    // A template here holds either a part or a rag doll, so one of the two blocks runs per case.
    // Fields the text leaves out must equal the defaults as well.
    if (const RagdollPart* part = bad->GetComponent<RagdollPart>()) {
      const RagdollPart defaults;
      EXPECT_EQ(part->mass, defaults.mass);
      EXPECT_EQ(part->size, defaults.size);
      EXPECT_EQ(part->swingLimit, defaults.swingLimit);
    }
    if (const Ragdoll* ragdoll = bad->GetComponent<Ragdoll>()) {
      const RagdollSettings defaults;
      EXPECT_EQ(ragdoll->settings.substeps, defaults.substeps);
      EXPECT_EQ(ragdoll->settings.restitution, defaults.restitution);
      EXPECT_EQ(ragdoll->settings.collisionLayers, defaults.collisionLayers);
    }
  }
}

TEST_F(RagdollTest, AModelWithoutPartsStaysAnimatedAndSaysSo) {
  Node& model = engine.GetScene().CreateNode("Prop");
  Ragdoll& ragdoll = model.AddComponent<Ragdoll>();
  DevLog::Clear();
  ragdoll.EnableRagdoll({0, 1, 0});
  // Enabling with nothing to simulate must leave the model kinematic rather than dynamic with an
  // empty body list.
  EXPECT_FALSE(ragdoll.IsDynamic());
  EXPECT_TRUE(DevLog::Contains("no RagdollPart"));
}

}  // namespace
}  // namespace gv
