/*
 * Checks how a scene's drawers are culled, sorted and grouped into a CameraPlan, without drawing
 * anything. The tests put components on nodes of the engine's scene, the RenderWorld lists them,
 * and Plan has the RenderQueue build the plan for the fixture's camera. A batch holds no
 * placements of its own: firstInstance and instanceCount mark a range of the plan's shared
 * instances, from which Xs and Zs read positions back. plan_ is rebuilt in place, so the result of
 * one Plan call has to be checked before the next call.
 */
#include <gtest/gtest.h>

#include "core/graphics/Camera.h"
#include "core/graphics/MeshRenderer.h"
#include "core/graphics/MeshShape.h"
#include "core/graphics/ParticleSystem.h"
#include "core/graphics/Projector.h"
#include "core/graphics/RenderQueue.h"
#include "core/graphics/RenderWorld.h"
#include "core/scene/Node.h"

namespace gv {
namespace {

constexpr int kOtherLayer = 5;  // any layer but the default

/// A camera at (0, 2, -10) looking along +z, a queue, and helpers to place drawers.
class RenderQueueTest : public ::testing::Test {
 protected:
  RenderQueueTest() : world_(RenderWorld::Install(engine_)) {
    Node& cameraNode = Scene().CreateNode("Camera");
    cameraNode.SetLocalPosition({0, 2, -10});
    camera_ = &cameraNode.AddComponent<Camera>();
    // The drawer at z = 400 is 410 ahead of the camera and so beyond this limit, while one at z =
    // 150 is within it.
    camera_->farClip = 200.0f;
  }

  // The method hides the class name Scene inside the fixture, so the return type has to be spelled
  // gv::Scene.
  gv::Scene& Scene() { return engine_.GetScene(); }

  // The node starts without a parent, so the position is a world position until a test reparents
  // it. The default box is requested anew on each call, yet the batching tests expect such boxes
  // to share a batch, so equal shapes must count as one mesh for the queue.
  MeshRenderer& Add(const char* name, const Vec3& position,
                    std::shared_ptr<const Mesh> mesh = MeshShapes::Box({1, 1, 1}), Material material = {},
                    int layer = layers::kDefault) {
    Node& node = Scene().CreateNode(name);
    node.SetLocalPosition(position);
    return node.AddComponent<MeshRenderer>(std::move(mesh), std::move(material), layer);
  }

  // Reads the world and the camera as they are at the call, so a test can change a component and
  // simply plan again.
  const CameraPlan& Plan(const CurvedWorld& curve = {}) {
    queue_.Build(world_, *camera_, 0.5f, curve, plan_);
    return plan_;
  }

  /// x of every instance of a batch, in order.
  std::vector<float> Xs(const DrawBatch& batch) const {
    // The model matrix is stored row by row with four numbers to a row, which puts the translation
    // at 3, 7 and 11 for x, y and z.
    std::vector<float> out;
    for (uint32_t i = 0; i < batch.instanceCount; ++i) out.push_back(plan_.instances[batch.firstInstance + i].model[3]);
    return out;
  }
  std::vector<float> Zs(const DrawBatch& batch) const {
    std::vector<float> out;
    for (uint32_t i = 0; i < batch.instanceCount; ++i)
      out.push_back(plan_.instances[batch.firstInstance + i].model[11]);
    return out;
  }

  // Must stay declared before world_: members are initialised in declaration order, and world_ is
  // bound to what Install returns for this engine.
  Engine engine_;
  RenderWorld& world_;
  Camera* camera_ = nullptr;
  RenderQueue queue_;
  CameraPlan plan_;
};

// Of eight drawers one is drawn and four count as culled. The hidden one, the disabled one and the
// one under an inactive parent are dropped without being counted.
TEST_F(RenderQueueTest, DrawersOutsideTheViewOrTheLayersOrHiddenAreSkipped) {
  Add("ahead", {0, 0, 20});
  Add("behind", {0, 0, -30});
  Add("far left", {-200, 0, 20});
  Add("beyond far clip", {0, 0, 400});
  Add("other layer", {0, 0, 25}, MeshShapes::Box({1, 1, 1}), {}, kOtherLayer);
  Add("hidden", {0, 0, 30}).visible = false;
  Add("disabled", {0, 0, 30}).SetEnabled(false);
  Node& parent = Scene().CreateNode("inactive parent");
  parent.SetActive(false);
  // The drawer and its own node stay active here; being switched off has to be inherited from the
  // parent.
  Add("under inactive", {0, 0, 30}).GetNode().SetParent(&parent);
  camera_->cullingMask = ~layers::Bit(kOtherLayer);

  const CameraPlan& plan = Plan();
  ASSERT_EQ(plan.opaque.size(), 1u);
  EXPECT_EQ(plan.opaque[0].instanceCount, 1u);
  EXPECT_EQ(Zs(plan.opaque[0]), std::vector<float>{20});
  EXPECT_EQ(plan.culled, 4u);  // behind, far left, beyond far clip, other layer
}

TEST_F(RenderQueueTest, TheCurvedWorldDecidesWhatIsInView) {
  // Far ahead and high up: out of view on a flat world, bent down into it by the curve.
  Add("high far", {0, 150, 150});
  EXPECT_TRUE(Plan().opaque.empty());
  // The coefficient is a drop of 150 at a distance of 150: 150 / 150² × 150² = 150, which brings
  // the box down from its height of 150 to about the ground. The scene is unchanged between the
  // two plans, so culling itself must take the curve into account.
  EXPECT_EQ(Plan({0.0f, -150.0f / (150.0f * 150.0f), 0.0f}).opaque.size(), 1u);
}

TEST_F(RenderQueueTest, OpaqueDrawersOfOneMeshAndMaterialKindShareABatchFrontToBack) {
  Material striped;
  striped.texture = "hazard_stripes";
  Material red;
  red.color = {1, 0, 0, 1};  // colour is per instance: still the plain batch
  // Added out of order, so the sorted distances below cannot come from the order of creation.
  for (float z : {40.0f, 10.0f, 25.0f}) Add("plain", {0, 0, z});
  Add("red", {1, 0, 5}, MeshShapes::Box({1, 1, 1}), red);
  Add("striped near", {-1, 0, 15}, MeshShapes::Box({1, 1, 1}), striped);
  Add("striped far", {-1, 0, 60}, MeshShapes::Box({1, 1, 1}), striped);
  Add("wedge", {2, 0, 2}, MeshShapes::Wedge({1, 1, 1}));

  const CameraPlan& plan = Plan();
  ASSERT_EQ(plan.opaque.size(), 3u);
  // Batches in the order of their nearest drawer: wedge (z 2), plain (z 5), striped (z 15).
  EXPECT_EQ(Zs(plan.opaque[0]), std::vector<float>{2});
  EXPECT_EQ(Zs(plan.opaque[1]), (std::vector<float>{5, 10, 25, 40}));
  EXPECT_EQ(Zs(plan.opaque[2]), (std::vector<float>{15, 60}));
  // The red box at z = 5 is the nearest of its batch and so its first instance; its colour has to
  // move with it through the sort.
  EXPECT_EQ(plan.instances[plan.opaque[1].firstInstance].color, (Color{1, 0, 0, 1}));
  // A key holds its texture as an index into the queue's table of names.
  EXPECT_EQ(queue_.TextureNames()[plan.opaque[2].key.texture], "hazard_stripes");
}

// Blending depends on order, so a batch may join only drawers that follow each other in depth.
// From far to near the boxes are glass 30, water 25, then glass 20, 10 and 5; pulling glass 30
// into the last batch would draw it after the water in front of it.
TEST_F(RenderQueueTest, TransparentDrawersGoBackToFrontAndMergeOnlyNeighbours) {
  Material glass;
  glass.transparent = true;
  Material water = glass;
  water.texture = "grid";
  Add("glass 30", {0, 0, 30}, MeshShapes::Box({1, 1, 1}), glass);
  Add("glass 20", {0, 0, 20}, MeshShapes::Box({1, 1, 1}), glass);
  Add("water 25", {0, 0, 25}, MeshShapes::Box({1, 1, 1}), water);
  Add("glass 10", {0, 0, 10}, MeshShapes::Box({1, 1, 1}), glass);
  Add("glass 5", {0, 0, 5}, MeshShapes::Box({1, 1, 1}), glass);

  const CameraPlan& plan = Plan();
  EXPECT_TRUE(plan.opaque.empty());
  ASSERT_EQ(plan.transparent.size(), 3u);
  EXPECT_EQ(Zs(plan.transparent[0]), std::vector<float>{30});
  EXPECT_EQ(Zs(plan.transparent[1]), std::vector<float>{25});
  EXPECT_EQ(Zs(plan.transparent[2]), (std::vector<float>{20, 10, 5}));
}

TEST_F(RenderQueueTest, AMirroredPlacementGetsItsOwnBatch) {
  Add("normal", {0, 0, 10});
  // A negative scale on one axis reverses the winding of the triangles, so this box cannot share
  // face culling state with the normal one although mesh and material are the same.
  Add("mirrored", {1, 0, 12}).GetNode().SetLocalScale({-1, 1, 1});
  const CameraPlan& plan = Plan();
  ASSERT_EQ(plan.opaque.size(), 2u);
  EXPECT_EQ(plan.opaque[0].key.flags & BatchKey::kMirrored, 0u);
  EXPECT_NE(plan.opaque[1].key.flags & BatchKey::kMirrored, 0u);
}

TEST_F(RenderQueueTest, AProjectorFallsOnTheReceiversBelowIt) {
  Add("floor under", {0, -0.5f, 10}, MeshShapes::Box({8, 1, 8}));
  Add("floor elsewhere", {0, -0.5f, 40}, MeshShapes::Box({8, 1, 8}));
  // Stands from y = 0 to 2, right in the projector's path; its layer alone keeps it out of the
  // receivers.
  Add("character under", {0, 1, 10}, MeshShapes::Box({1, 2, 1}), {}, kOtherLayer);
  Node& shadowNode = Scene().CreateNode("shadow");
  shadowNode.SetLocalPosition({0, 5.5f, 10});
  Projector& shadow = shadowNode.AddComponent<Projector>();
  shadow.size = 1.0f;
  // Reaches from y = 5.5 down to -2.5, past the floor's top at y = 0. The 4 set further down ends
  // at 1.5.
  shadow.farClip = 8.0f;
  shadow.receiverMask = layers::Bit(layers::kDefault);

  const CameraPlan& plan = Plan();
  ASSERT_EQ(plan.decals.size(), 1u);
  ASSERT_EQ(plan.decals[0].batchCount, 1u);
  const DrawBatch& receivers = plan.decalBatches[plan.decals[0].firstBatch];
  EXPECT_EQ(Zs(receivers), std::vector<float>{10});
  EXPECT_EQ(receivers.key.texture, -1);

  shadow.farClip = 4.0f;  // ends above the floor: nothing to fall on
  EXPECT_TRUE(Plan().decals.empty());
}

TEST_F(RenderQueueTest, ParticleSystemsAndTheirParticlesGoBackToFront) {
  auto addSystem = [&](float z) {
    Node& node = Scene().CreateNode("particles");
    node.SetLocalPosition({0, 1, z});
    auto& system = node.AddComponent<ParticleSystem>();
    // Equal minimum and maximum, no spread and no gravity leave nothing to chance, so the
    // positions can be worked out exactly.
    system.speedMin = system.speedMax = 5.0f;
    system.direction = {0, 0, 1};
    system.spreadAngle = 0.0f;
    system.gravity = {};
    system.lifetimeMin = system.lifetimeMax = 10.0f;
    system.Emit(1);
    // Has to come between the two Emit calls: the first particle moves 5 × 0.5 = 2.5 along z, and
    // the second is still at the node.
    system.Simulate(0.5f);
    system.Emit(1);  // one 2.5 ahead of the node, one at it
    return &system;
  };
  // The near system is created first, so drawing in order of creation would fail the test.
  const ParticleSystem* nearSystem = addSystem(10);
  const ParticleSystem* farSystem = addSystem(50);

  const CameraPlan& plan = Plan();
  ASSERT_EQ(plan.particleDraws.size(), 2u);
  EXPECT_EQ(plan.particleDraws[0].system, farSystem);
  EXPECT_EQ(plan.particleDraws[1].system, nearSystem);
  const ParticleDraw& nearDraw = plan.particleDraws[1];
  ASSERT_EQ(nearDraw.particleCount, 2u);
  EXPECT_NEAR(plan.particles[nearDraw.firstParticle].position.z, 12.5f, 1e-4f);
  EXPECT_NEAR(plan.particles[nearDraw.firstParticle + 1].position.z, 10.0f, 1e-4f);
}

TEST_F(RenderQueueTest, PartsOfABoneModelFollowTheirBonesEveryFrame) {
  Node& root = Scene().CreateNode("Model");
  Node& bone = Scene().CreateNode("Arm", &root);
  bone.SetLocalPosition({0, 1, 0});
  MeshRenderer& part = Add("Hand", {0, 0.5f, 0});
  // The part keeps its local position under the new parent: 0.5 above the bone, which is 1 above
  // the root, gives the 1.5 expected below.
  part.GetNode().SetParent(&bone);
  root.SetLocalPosition({0, 0, 20});
  Plan();
  EXPECT_NEAR(plan_.instances[0].model[7], 1.5f, 1e-5f);  // y of the part's world position

  bone.SetLocalEulerAngles({0, 0, 90});  // an animator turns the bone
  Plan();
  const Vec3 expected = part.GetNode().WorldPosition();
  EXPECT_NEAR(plan_.instances[0].model[3], expected.x, 1e-5f);
  EXPECT_NEAR(plan_.instances[0].model[7], expected.y, 1e-5f);
  // Worked out by hand, so the plan and WorldPosition cannot agree on a wrong answer: a quarter
  // turn about z takes (0, 0.5, 0) to (-0.5, 0, 0).
  EXPECT_NEAR(expected.x, -0.5f, 1e-5f);
}

TEST_F(RenderQueueTest, TheWorldForgetsDestroyedDrawersAndCamerasDrawInDepthOrder) {
  for (int i = 0; i < 5; ++i) Add("box", {0, 0, 10.0f + i});
  Scene().Destroy(world_.MeshRenderers()[1]->GetNode());
  // This index is read from the list as the first Destroy left it, with four drawers, so 3 is its
  // last entry.
  Scene().Destroy(world_.MeshRenderers()[3]->GetNode());
  EXPECT_EQ(world_.MeshRenderers().size(), 3u);
  EXPECT_EQ(Plan().opaque[0].instanceCount, 3u);

  Camera& background = Scene().CreateNode("Background").AddComponent<Camera>();
  background.depth = -1.0f;
  Camera& overlay = Scene().CreateNode("Overlay").AddComponent<Camera>();
  overlay.depth = 5.0f;
  Camera& off = Scene().CreateNode("Off").AddComponent<Camera>();
  off.SetEnabled(false);
  // The first camera keeps its default depth, which has to lie between -1 and 5. It was created
  // before the background, so the order comes from depth and not from creation; the disabled
  // camera is left out.
  EXPECT_EQ(world_.CamerasInDrawOrder(), (std::vector<const Camera*>{&background, camera_, &overlay}));
}

}  // namespace
}  // namespace gv
