// The course's looks: every shipped template is drawn, the same way every time, without touching
// what the run plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/graphics/CurvedWorld.h"
#include "core/graphics/MeshRenderer.h"
#include "core/graphics/ShaderGlobals.h"
#include "core/log/DevLog.h"
#include "core/physics/BoxVolume.h"
#include "core/scene/Node.h"
#include "course/dressing/CourseDresser.h"
#include "course/dressing/CourseSurfaceLink.h"
#include "course/hazards/MovingObstacle.h"
#include "course/look/RenderLayers.h"
#include "course/look/VisualStyle.h"
#include "course/tiles/EnvironmentTile.h"
#include "tests/course/CourseTestFixture.h"
#include "tools/look/ColourVision.h"

namespace gv::testing {
namespace {

class CourseDressingTest : public CourseTest {
 protected:
  CourseDressingTest() { CourseDresser::Install(engine.Templates()); }

  /// Template names of the shipped files in one folder under data/templates/course.
  std::vector<std::string> Shipped(const std::string& folder) {
    std::vector<std::string> names;
    const auto dir = std::filesystem::path(engine.Templates().ResolveDataPath("templates/course/" + folder));
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() == ".json") names.push_back("course/" + folder + "/" + entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

std::vector<const MeshRenderer*> Drawers(const Node& root) {
  std::vector<const MeshRenderer*> out;
  for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
    if (r->mesh != nullptr && r->mesh->TriangleCount() > 0) out.push_back(r);
  }
  return out;
}

TEST_F(CourseDressingTest, EveryShippedTilePieceAndPickupIsDrawn) {
  const FailOnDevLogErrors noErrors;
  size_t checked = 0;
  for (const char* folder : {"tiles", "pieces", "pickups"}) {
    for (const std::string& name : Shipped(folder)) {
      // Holders show only what they spawn, and the daily item is a placeholder that the current
      // day's food replaces.
      if (name == "course/pieces/powerup_holder" || name == "course/pieces/daily_holder" ||
          name == "course/pickups/daily_item") {
        continue;
      }
      const Node* root = engine.Templates().Get(name);
      ASSERT_NE(root, nullptr) << name;
      EXPECT_FALSE(Drawers(*root).empty()) << name << " has nothing to draw";
      ++checked;
    }
  }
  EXPECT_GT(checked, 60u);
}

float Luma(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

/// The colour that covers the most surface of a piece's drawers on one layer: its body paint.
Color BodyColour(const Node& root, int layer) {
  std::vector<std::pair<Color, float>> areas;
  for (const MeshRenderer* r : Drawers(root)) {
    if (r->layer != layer) continue;
    const auto& vertices = r->mesh->Vertices();
    const auto& indices = r->mesh->Indices();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      const MeshVertex& a = vertices[indices[i]];
      const float area = (vertices[indices[i + 1]].position - a.position)
                             .Cross(vertices[indices[i + 2]].position - a.position)
                             .Length() * 0.5f;
      const Color c = r->material.color * a.color;
      auto same = std::find_if(areas.begin(), areas.end(), [&c](const auto& e) { return e.first == c; });
      if (same == areas.end()) {
        areas.emplace_back(c, area);
      } else {
        same->second += area;
      }
    }
  }
  if (areas.empty()) return Color::White();
  return std::max_element(areas.begin(), areas.end(), [](const auto& x, const auto& y) { return x.second < y.second; })
      ->first;
}

TEST_F(CourseDressingTest, WhatOneLandsOnStaysWellDarkerThanCoinGoldWhenRedAndGreenFallTogether) {
  // To a player without red or green cones, orange paint and gold are both yellowish: only a clear
  // step in brightness keeps a crate from reading as a pickup.
  const Color gold = VisualStyle::For(VisualStyle::Role::Coin).color;
  for (const char* name : {"course/pieces/crate", "course/pieces/crate_stack", "course/pieces/bench",
                           "course/pieces/cart"}) {
    const Node* piece = engine.Templates().Get(name);
    ASSERT_NE(piece, nullptr) << name;
    const Color paint = BodyColour(*piece, layers::kHazard);
    for (const auto kind : {ColourVision::Kind::Protanopia, ColourVision::Kind::Deuteranopia}) {
      EXPECT_LT(Luma(ColourVision::Simulate(paint, kind)), 0.8f * Luma(ColourVision::Simulate(gold, kind)))
          << name << " as seen with colour vision kind " << static_cast<int>(kind);
    }
  }
}

/// A digest of everything that decides what the drawers show, in drawing order.
uint64_t LookOf(const Node& root) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
  };
  for (const MeshRenderer* r : Drawers(root)) {
    mix(r->GetNode().Name().data(), r->GetNode().Name().size());
    mix(r->material.texture.data(), r->material.texture.size());
    mix(&r->material.color, sizeof(Color));
    mix(&r->layer, sizeof(int));
    for (const MeshVertex& v : r->mesh->Vertices()) {
      mix(&v.position, sizeof(Vec3));
      mix(&v.color, sizeof(Color));
    }
  }
  return h;
}

TEST_F(CourseDressingTest, DressingIsTheSameInEveryGame) {
  std::vector<uint64_t> first;
  for (const std::string& name : Shipped("tiles")) first.push_back(LookOf(*engine.Templates().Get(name)));
  const std::vector<std::string> tiles = Shipped("tiles");

  // Another game with another seed: looks must not depend on the run's random stream.
  EngineConfig config;
  config.seed = 97;
  Engine other(std::move(config));
  RegisterTuningComponents(other.Registry());
  RegisterPhysicsComponents(other.Registry());
  RegisterGraphicsComponents(other.Registry());
  RegisterCourseComponents(other.Registry());
  CourseDresser::Install(other.Templates());
  for (size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_EQ(LookOf(*other.Templates().Get(tiles[i])), first[i]) << tiles[i];
  }
}

struct VolumeRecord {
  std::string path, tag;
  Vec3 center, size;
  bool trigger;
  bool operator==(const VolumeRecord&) const = default;
};

std::vector<VolumeRecord> Volumes(const Node& root) {
  std::vector<VolumeRecord> out;
  for (const BoxVolume* v : root.GetComponentsInChildren<BoxVolume>(true)) {
    std::string path;
    for (const Node* n = &v->GetNode(); n != &root; n = n->Parent()) path = n->Name() + "/" + path;
    out.push_back({path, v->tag, v->center, v->size, v->isTrigger});
  }
  return out;
}

TEST_F(CourseDressingTest, DressingLeavesEveryVolumeAndTheNodesAboveThemAsAuthored) {
  // A plain library reads the same files undressed.
  TemplateLibrary plain(engine.Registry(), engine.Templates().ResolveDataPath(""));
  for (const char* folder : {"tiles", "pieces", "pickups"}) {
    for (const std::string& name : Shipped(folder)) {
      const Node* dressed = engine.Templates().Get(name);
      const Node* authored = plain.Get(name);
      ASSERT_TRUE(dressed != nullptr && authored != nullptr) << name;
      EXPECT_EQ(Volumes(*dressed), Volumes(*authored)) << name;
    }
  }
}

TEST_F(CourseDressingTest, ARailShowsAGlowingHighlightOnlyWhileItIsAimedAtAndGetsOneWhenAuthoredWithout) {
  for (const char* name : {"course/pieces/rail", "course/pieces/rail_angled_up"}) {
    const Node& rail = *engine.Templates().Get(name);
    const Node* highlight = rail.FindChild("GrindHighlight");
    ASSERT_NE(highlight, nullptr) << name;
    EXPECT_FALSE(highlight->ActiveSelf()) << name;
    ASSERT_FALSE(Drawers(*highlight).empty()) << name;
    EXPECT_GT(Drawers(*highlight).front()->material.emission, 0.5f) << name;
  }
  const Node& bare = *engine.Templates().AddFromText("course/pieces/rail", R"({"name": "Rail", "children": [
      {"name": "RailBar", "components": [{"type": "BoxVolume", "center": [0, 1, 5], "size": [0.4, 0.4, 10], "tag": "Obj_Rail"}]}
  ]})");
  const Node* made = bare.FindChild("GrindHighlight");
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->ActiveSelf());
  EXPECT_FALSE(Drawers(*made).empty());
}

TEST_F(CourseDressingTest, VolumesWithoutALookAreDrawnByWhatTheyDoAndPiecesAreNotDrawnTwice) {
  AddTemplate("course/pieces/crate", R"({"name": "Crate", "components": [
      {"type": "BoxVolume", "center": [0, 0.75, 0], "size": [3, 1.5, 3], "tag": "Obj_Jump"}]})");
  const Node& block = *engine.Templates().AddFromText("course/blocks/test", R"({"name": "Block", "children": [
      {"name": "Wall", "components": [{"type": "BoxVolume", "center": [0, 2, 0], "size": [4, 4, 1]}]},
      {"name": "Slab", "components": [{"type": "BoxVolume", "center": [0, -0.5, 0], "size": [10, 1, 10]}]},
      {"name": "Pool", "components": [{"type": "BoxVolume", "size": [4, 1, 4], "tag": "Obj_Water", "isTrigger": true}]},
      {"name": "Sensor", "components": [{"type": "BoxVolume", "size": [4, 1, 4], "isTrigger": true}]},
      {"template": "course/pieces/crate", "name": "Crate"}]})");
  auto textureOf = [&](const char* child) -> std::string {
    const auto drawers = Drawers(*block.FindChild(child));
    if (drawers.size() != 1) return "not one drawer";
    return drawers.front()->material.texture;
  };
  EXPECT_EQ(textureOf("Wall"), "hazard_stripes");
  EXPECT_EQ(textureOf("Slab"), std::string(CourseSurfaceLink::kSurfaceMaterial));
  EXPECT_EQ(textureOf("Pool"), "ripples");
  EXPECT_TRUE(Drawers(*block.FindChild("Sensor")).empty());
  EXPECT_EQ(Drawers(*block.FindChild("Crate")).size(), Drawers(*engine.Templates().Get("course/pieces/crate")).size());
}

TEST_F(CourseDressingTest, APieceOrPickupThatLacksWhatItsLookNeedsIsLoggedAndDrawnByItsVolumes) {
  DevLog::Clear();
  // A ramp authored without its ramp surface, and a coin without its "Art" node.
  const Node& ramp = *engine.Templates().AddFromText("course/pieces/ramp", R"({"name": "Ramp", "children": [
      {"name": "Block", "components": [{"type": "BoxVolume", "center": [0, 1, 0], "size": [6, 2, 4]}]}]})");
  const Node& coin = *engine.Templates().AddFromText("course/pickups/coin", R"({"name": "Coin", "children": [
      {"name": "Trigger", "components": [{"type": "BoxVolume", "size": [1.2, 1.2, 1.2], "tag": "P_Coin", "isTrigger": true}]}]})");
  EXPECT_TRUE(DevLog::Contains("templates/course/pieces/ramp.json"));
  EXPECT_TRUE(DevLog::Contains("course/pickups/coin"));
  ASSERT_EQ(Drawers(*ramp.FindChild("Block")).size(), 1u);
  EXPECT_EQ(Drawers(*ramp.FindChild("Block")).front()->material.texture, "hazard_stripes");
  ASSERT_EQ(Drawers(*coin.FindChild("Trigger")).size(), 1u);
  EXPECT_EQ(Drawers(*coin.FindChild("Trigger")).front()->layer, layers::kPickup);
}

TEST_F(CourseDressingTest, TheStreetBesideATileStaysClearOfItsWidestPieces) {
  // The pipe tile reaches far past the side walls; its houses and trees must not stand in the pipes.
  const Node& tile = *engine.Templates().Get("course/tiles/quarter_pipes");
  float courseReach = 0.0f, nearestScenery = 1e9f;
  for (const MeshRenderer* r : Drawers(tile)) {
    const Mat4 toTile = tile.WorldToLocal() * r->GetNode().LocalToWorld();
    for (const MeshVertex& v : r->mesh->Vertices()) {
      const float x = std::fabs(toTile.TransformPoint(v.position).x);
      if (r->layer == layers::kScenery) {
        if (toTile.TransformPoint(v.position).y > 0.0f) nearestScenery = std::min(nearestScenery, x);
      } else {
        courseReach = std::max(courseReach, x);
      }
    }
  }
  EXPECT_GT(courseReach, 20.0f);
  EXPECT_GT(nearestScenery, courseReach);
}

/// Heights of every drawn upward face over the point (x, z) of the world, with the tile's origin
/// at tileZ and the course bent by `curve`.
std::vector<float> DrawnHeightsAt(const Node& tile, float tileZ, const CurvedWorld& curve, float x, float z) {
  std::vector<float> heights;
  const Mat4 toWorld = Mat4::Translation({0, 0, tileZ}) * tile.WorldToLocal();
  for (const MeshRenderer* r : Drawers(tile)) {
    if (!r->material.curved) continue;
    const Mat4 placement = toWorld * r->GetNode().LocalToWorld();
    const auto& v = r->mesh->Vertices();
    const auto& idx = r->mesh->Indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      const Vec3 a = placement.TransformPoint(v[idx[i]].position), b = placement.TransformPoint(v[idx[i + 1]].position),
                 c = placement.TransformPoint(v[idx[i + 2]].position);
      if ((b - a).Cross(c - a).Normalized().y < 0.99f) continue;
      const Vec3 p = curve.Bend(a), q = curve.Bend(b), t = curve.Bend(c);
      // Where (x, z) falls on the drawn triangle, by its barycentric weights in the ground plane.
      const float det = (q.x - p.x) * (t.z - p.z) - (t.x - p.x) * (q.z - p.z);
      if (std::fabs(det) < 1e-9f) continue;
      const float u = ((x - p.x) * (t.z - p.z) - (t.x - p.x) * (z - p.z)) / det;
      const float w = ((q.x - p.x) * (z - p.z) - (x - p.x) * (q.z - p.z)) / det;
      if (u < -1e-5f || w < -1e-5f || u + w > 1.0f + 1e-5f) continue;
      heights.push_back(p.y + u * (q.y - p.y) + w * (t.y - p.y));
    }
  }
  return heights;
}

/// The top of the highest ridden surface under (x, z) in the tile's own space: a solid, unturned,
/// untagged volume that stays put (rails, obstacles and cars carry tags or move, and are ground,
/// jumped or dodged rather than rolled on); none where nothing flat is ridden there.
std::optional<float> RiddenFloorAt(const Node& tile, float x, float z) {
  std::optional<float> top;
  for (const BoxVolume* v : tile.GetComponentsInChildren<BoxVolume>(true)) {
    if (v->isTrigger || !v->tag.empty() || v->GetNode().GetComponent<MovingObstacle>() != nullptr) continue;
    const Mat4 placement = tile.WorldToLocal() * v->GetNode().LocalToWorld();
    if (std::fabs(placement.TransformVector(Vec3::Up()).Normalized().y - 1.0f) > 1e-5f) continue;
    const Vec3 lo = placement.TransformPoint(v->center - v->size * 0.5f);
    const Vec3 hi = placement.TransformPoint(v->center + v->size * 0.5f);
    if (x < std::min(lo.x, hi.x) || x > std::max(lo.x, hi.x) || z < std::min(lo.z, hi.z) || z > std::max(lo.z, hi.z)) {
      continue;
    }
    const float y = std::max(lo.y, hi.y);
    if (!top || y > *top) top = y;
  }
  return top;
}

TEST_F(CourseDressingTest, TheBentCourseIsDrawnWhereItIsRiddenUnderTheSkater) {
  // The main scene's bend and one twice as strong; a pixel at the rider's distance is about 0.017 units.
  const CurvedWorld curves[] = {{1.2e-4f, -6e-4f, 15.0f}, {2.4e-4f, -1.2e-3f, 15.0f}};
  constexpr float kSkaterZ = 0.0f;
  size_t checked = 0;
  for (const std::string& name : Shipped("tiles")) {
    const Node& tile = *engine.Templates().Get(name);
    const float length = tile.GetComponent<EnvironmentTile>()->length;
    for (const CurvedWorld& curve : curves) {
      // The tile slides under the skater from its start to its end.
      for (float along = 0.5f; along < length; along += 7.3f) {
        for (const float x : {-12.0f, -5.0f, 0.0f, 5.0f, 12.0f}) {
          const std::optional<float> ridden = RiddenFloorAt(tile, x, along);
          if (!ridden) continue;
          float nearest = 1e9f;
          for (const float drawn : DrawnHeightsAt(tile, kSkaterZ - along, curve, x, kSkaterZ)) {
            nearest = std::min(nearest, std::fabs(drawn - *ridden));
          }
          EXPECT_LT(nearest, 0.01f) << name << " at " << along << " along, x " << x;
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 500u);
}

TEST_F(CourseDressingTest, FloorsDrawTheSurfaceTheCourseChoseAndADefaultBeforeItChooses) {
  auto& link = CourseSurfaceLink::Install(engine);
  const std::string surface(CourseSurfaceLink::kSurfaceMaterial);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(ShaderGlobals::Shared().TextureFor(surface), CourseSurfaceLink::kDefaultSurface);

  auto& course = engine.GetScene().CreateNode("Course").AddComponent<EnvironmentController>();
  course.materialTextures[course.mainMaterial] = "course_asphalt_worn";
  course.LoadWorld();  // the controller becomes the main course (and picks its own surface)
  link.BeforeFrame();
  EXPECT_EQ(ShaderGlobals::Shared().TextureFor(surface), course.materialTextures[course.mainMaterial]);
  EXPECT_EQ(ShaderGlobals::Shared().TextureFor("hazard_stripes"), "hazard_stripes");
}

}  // namespace
}  // namespace gv::testing
