/*
 * Builds a fixed stretch of course out of plain mesh shapes, with no random numbers, so repeated
 * calls lay out the same scene. BuildCourseWindow sets up light, fog and cameras, then has one
 * Builder lay 15 tiles in a row and a line of distant spheres. Every mesh goes through
 * Builder::Part, which also counts it; that running count is the return value. Projectors and
 * particle systems are added directly to nodes and stay out of the count.
 */
#include "bench/render/CourseWindow.h"

#include "core/graphics/Camera.h"
#include "core/graphics/DirectionalLight.h"
#include "core/graphics/MeshRenderer.h"
#include "core/graphics/MeshShape.h"
#include "core/graphics/ParticleSystem.h"
#include "core/graphics/Projector.h"
#include "core/graphics/RenderSettings.h"
#include "core/scene/Node.h"
#include "course/look/CourseLook.h"
#include "course/look/CourseShapes.h"
#include "course/look/RenderLayers.h"
#include "course/look/VisualStyle.h"

namespace gv::bench {

namespace {

using Role = VisualStyle::Role;

struct Builder {
  Scene& scene;
  size_t drawers = 0;

  // Position and angles are relative to the parent, and the new node is returned so that further
  // parts can hang from it, as a lamp's globe does. This is the one place that raises the drawer
  // count, so a mesh added any other way would be missing from the total.
  Node& Part(Node& parent, const Vec3& position, std::shared_ptr<const Mesh> mesh, Role role, int layer,
             const Vec3& euler = {}) {
    Node& node = scene.CreateNode("part", &parent);
    node.SetLocalPosition(position);
    node.SetLocalEulerAngles(euler);
    node.AddComponent<MeshRenderer>(std::move(mesh), VisualStyle::For(role), layer);
    ++drawers;
    return node;
  }

  void Tile(Node& course, int index) {
    Node& tile = scene.CreateNode("tile", &course);
    // The origin is the middle of the tile: the 20-unit floor of tile 0 spans z -10 to 10 and that
    // of tile 1 spans 10 to 30, so the floors meet without a gap.
    tile.SetLocalPosition({0, 0, index * 20.0f});
    // These three meshes are made once per tile and shared by its parts; all 36 coins draw the
    // same one.
    const auto coin = MeshShapes::Cylinder(0.42f, 0.1f, 2, 14);
    const auto post = MeshShapes::Box({0.16f, 1.1f, 0.16f});
    const auto fence = MeshShapes::Box({0.12f, 0.9f, 1.9f});

    Part(tile, {0, -0.5f, 0}, MeshShapes::Box({9, 1, 20}), Role::Course, layers::kDefault);
    for (float side : {-1.0f, 1.0f}) {
      Part(tile, {side * 4.75f, -0.2f, 0}, MeshShapes::Box({0.5f, 0.6f, 20}), Role::CourseAccent, layers::kDefault);
      // Panels of 1.9 sit at z -9, -7 ... 9 and posts in the gaps at -10, -8 ... 8. The post at 10
      // is the next tile's first, so none is doubled at a seam.
      for (int f = 0; f < 10; ++f) {
        Part(tile, {side * 5.4f, 0.45f, -9.0f + f * 2.0f}, fence, Role::CourseAccent, layers::kScenery);
        Part(tile, {side * 5.4f, 0.55f, -10.0f + f * 2.0f}, post, Role::HazardTrim, layers::kScenery);
      }
      for (int l = 0; l < 2; ++l) {
        Node& lamp = Part(tile, {side * 6.0f, 2.0f, -5.0f + l * 10.0f}, MeshShapes::Cylinder(0.1f, 4.0f),
                          Role::HazardTrim, layers::kScenery);
        Part(lamp, {0, 2.1f, 0}, MeshShapes::Sphere(0.3f, 8), Role::DailyItem, layers::kScenery);
      }
    }
    // Three lanes of coins.
    for (int lane = -1; lane <= 1; ++lane) {
      for (int c = 0; c < 12; ++c) {
        // Each coin is turned 30 degrees further than the one before, wrapping at 180: coin 5
        // stands at 150 and coin 6 at 0 again.
        Part(tile, {lane * 2.4f, 1.0f, -8.0f + c * 1.4f}, coin, Role::Coin, layers::kPickup,
             {0, static_cast<float>((c * 30) % 180), 0});
      }
    }
    // A hazard barrier, a crate and, on odd tiles, a rail; on even tiles a ramp and two pipes.
    Node& barrier = scene.CreateNode("barrier", &tile);
    // The barrier's lane cycles with the index: tile 0 gives x -2.4, tile 1 gives 0, tile 2 gives
    // 2.4. The crate below uses index + 1, so on tile 0 it stands at 0 and the two never share a
    // lane.
    barrier.SetLocalPosition({(index % 3 - 1) * 2.4f, 0, 4});
    Part(barrier, {0, 1.0f, 0}, MeshShapes::Box({3.4f, 0.9f, 0.35f}), Role::Hazard, layers::kHazard);
    Part(barrier, {-1.4f, 0.3f, 0}, MeshShapes::Box({0.2f, 0.6f, 0.6f}), Role::HazardTrim, layers::kHazard);
    Part(barrier, {1.4f, 0.3f, 0}, MeshShapes::Box({0.2f, 0.6f, 0.6f}), Role::HazardTrim, layers::kHazard);
    Part(tile, {((index + 1) % 3 - 1) * 2.4f, 1.2f, -6}, MeshShapes::Box({2.4f, 2.4f, 2.4f}), Role::Hazard,
         layers::kHazard);
    if (index % 2 == 1) {
      Part(tile, {2.4f, 1.1f, 0}, MeshShapes::Cylinder(0.14f, 16, 2, 10), Role::Rail, layers::kDefault);
      for (int p = -1; p <= 1; ++p) Part(tile, {2.4f, 0.55f, p * 7.0f}, post, Role::HazardTrim, layers::kDefault);
    } else {
      Part(tile, {-2.4f, 0.6f, -2}, MeshShapes::Wedge({3, 1.2f, 5}), Role::Ramp, layers::kDefault);
      Part(tile, {4.5f, 0, 0}, CourseShapes::QuarterPipe({.size = {3, 3.8f, 20}, .segments = 32}), Role::Ramp,
           layers::kDefault);
      Part(tile, {-4.5f, 0, 0}, CourseShapes::QuarterPipe({.size = {3, 3.8f, 20}, .segments = 32, .mirrored = true}),
           Role::Ramp, layers::kDefault);
    }
    // Scenery beside the course: trees and rocks.
    for (int t = 0; t < 40; ++t) {
      const float side = t % 2 == 0 ? -1.0f : 1.0f;
      // The remainders scatter the trees while keeping them repeatable. Tree 3 of tile 1 gets (21
      // + 3) % 17 = 7, so x is 16, and (15 + 1) % 19 = 16, so z is 7. No trunk stands nearer than
      // 9 to the centre line.
      const float x = side * (9.0f + static_cast<float>((t * 7 + index * 3) % 17));
      const float z = -9.0f + static_cast<float>((t * 5 + index) % 19);
      Node& trunk =
          Part(tile, {x, 0.5f, z}, MeshShapes::Cylinder(0.22f, 3.0f, 1, 6), Role::HazardTrim, layers::kScenery);
      Part(trunk, {0, 2.4f, 0}, MeshShapes::Sphere(1.5f, 7), Role::Scenery, layers::kScenery);
    }
    for (int h = 0; h < 10; ++h) {
      const float side = h % 2 == 0 ? -1.0f : 1.0f;
      // Houses alternate sides in three rows at 30, 39 and 48: house 4 stands at x -39, z -1.2.
      Node& house = Part(tile, {side * (30.0f + (h % 3) * 9.0f), 1.5f, -8.0f + h * 1.7f}, MeshShapes::Box({5, 3, 4}),
                         Role::CourseAccent, layers::kScenery);
      // The height 2.25 is half the house's 3 plus half the roof's 1.5, measured from the centre
      // of the house.
      Part(house, {0, 2.25f, 0}, MeshShapes::Wedge({5, 1.5f, 4}), Role::Hazard, layers::kScenery, {0, 90, 0});
    }
    for (int r = 0; r < 8; ++r) {
      Part(tile, {(r % 2 == 0 ? -1.0f : 1.0f) * (7.5f + r), -0.3f, -8.0f + r * 2.0f}, MeshShapes::Sphere(0.7f, 6),
           Role::Ground, layers::kScenery);
    }
  }
};

}  // namespace

size_t BuildCourseWindow(Engine& engine) {
  CourseLook::Install();  // the patterns its materials name
  Scene& scene = engine.GetScene();
  Builder b{scene};

  auto& look = scene.CreateNode("Look").AddComponent<RenderSettings>();
  look.fogStart = 45.0f;
  look.fogEnd = 190.0f;
  Node& sun = scene.CreateNode("Sun");
  sun.SetLocalEulerAngles({48, -35, 0});
  sun.AddComponent<DirectionalLight>().intensity = 0.92f;

  Node& pivot = scene.CreateNode("CameraPivot");
  // Both cameras share one pose, and their culling masks are complements, so each layer belongs to
  // exactly one of them. The gameplay camera clears depth alone, which keeps the colours of the
  // background pass behind its own picture.
  for (bool background : {true, false}) {
    Node& node = scene.CreateNode(background ? "BackgroundCamera" : "GameplayCamera", &pivot);
    node.SetLocalPosition({0, 6.6f, -9.5f});
    node.SetLocalEulerAngles({20, 0, 0});
    Camera& camera = node.AddComponent<Camera>();
    camera.farClip = background ? 900.0f : 260.0f;
    camera.depth = background ? -1.0f : 0.0f;
    camera.clearMode = background ? CameraClearMode::Skybox : CameraClearMode::DepthOnly;
    camera.cullingMask = background ? layers::Bit(layers::kBackground) : ~layers::Bit(layers::kBackground);
  }

  Node& course = scene.CreateNode("Course");
  // An even tile makes 202 drawers and an odd one 203; with 8 even and 7 odd tiles and the 9
  // distant spheres, the total is 3,046.
  for (int i = 0; i < 15; ++i) b.Tile(course, i);
  Node& far = scene.CreateNode("Mountains");
  for (int i = 0; i < 9; ++i) {
    // At z 330 these lie past the gameplay camera's far clip of 260, so they need the background
    // layer, whose camera reaches 900.
    b.Part(far, {-150.0f + i * 38.0f, 12, 330}, MeshShapes::Sphere(45, 6), Role::Scenery, layers::kBackground);
  }

  Node& shadow = scene.CreateNode("Shadow");
  shadow.SetLocalPosition({0, 5.5f, 2});
  auto onCourse = [](Projector& projector, const char* texture) {
    projector.texture = texture;
    // Only floors, kerbs, ramps, rails and hazards receive the projections; coins and scenery are
    // on other layers.
    projector.receiverMask = layers::Bit(layers::kDefault) | layers::Bit(layers::kHazard);
    projector.layer = layers::kEffects;
    return &projector;
  };
  onCourse(shadow.AddComponent<Projector>(), "shadow_blob");
  Node& aim = scene.CreateNode("Aim");
  aim.SetLocalPosition({2.4f, 6, 22});
  onCourse(aim.AddComponent<Projector>(), "aim_ring")->size = 1.3f;
  for (float z : {2.0f, 12.0f, 30.0f}) {
    Node& node = scene.CreateNode("Particles");
    node.SetLocalPosition({0, 0.5f, z});
    auto& particles = node.AddComponent<ParticleSystem>();
    particles.emissionRate = 40.0f;
    particles.texture = "soft_circle";
    particles.layer = layers::kEffects;
  }
  return b.drawers;
}

}  // namespace gv::bench
