#include "course/dressing/TileScenery.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/graphics/Frustum.h"
#include "core/graphics/MeshRenderer.h"
#include "core/scene/Node.h"
#include "course/dressing/CoursePalette.h"
#include "course/dressing/MeshSet.h"
#include "course/look/RenderLayers.h"

namespace gv {

namespace {

constexpr int kScenery = layers::kScenery;
constexpr float kWallX = 16.0f;  ///< outer face of the side walls: the street never starts nearer
constexpr float kGroundWidth = 110.0f;

constexpr std::array<Color, 6> kHouseColors{{
    {0.96f, 0.86f, 0.72f, 1},
    {0.86f, 0.9f, 0.96f, 1},
    {0.98f, 0.78f, 0.7f, 1},
    {0.84f, 0.93f, 0.84f, 1},
    {0.95f, 0.93f, 0.88f, 1},
    {0.9f, 0.82f, 0.92f, 1},
}};
constexpr std::array<Color, 3> kRoofColors{{{0.72f, 0.33f, 0.24f, 1}, {0.42f, 0.46f, 0.55f, 1}, {0.55f, 0.38f, 0.3f, 1}}};
constexpr std::array<Color, 3> kLeafColors{{{0.36f, 0.62f, 0.3f, 1}, {0.46f, 0.7f, 0.34f, 1}, {0.3f, 0.52f, 0.34f, 1}}};
constexpr Color kTrunk{0.45f, 0.32f, 0.22f, 1};
constexpr Color kLamp{1.0f, 0.92f, 0.7f, 1};
constexpr Color kPole{0.35f, 0.37f, 0.42f, 1};

/// The scenery's own little generator: seeded by the tile's name, never the game's random
/// stream, so dressing changes no run.
class Layout {
 public:
  explicit Layout(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    state_ = h | 1u;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
  int Pick(int n) { return static_cast<int>(Next() * static_cast<float>(n)) % n; }

 private:
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFFu) / 16777216.0f;
  }
  uint32_t state_;
};

void House(MeshSet& set, Layout& layout, float side, float x, float z, float depth, float height, float width) {
  set.Use("facade", CoursePalette::Facade(), kScenery)
      .Tint(kHouseColors[static_cast<size_t>(layout.Pick(static_cast<int>(kHouseColors.size())))])
      .Box({depth, height, width}, {side * x, height * 0.5f, z});
  set.Use("scenery", CoursePalette::Scenery(), kScenery)
      .Tint(kRoofColors[static_cast<size_t>(layout.Pick(static_cast<int>(kRoofColors.size())))]);
  if (layout.Pick(3) == 0) {
    set.Box({depth + 0.6f, 0.6f, width + 0.6f}, {side * x, height + 0.3f, z});  // a flat roof with a rim
  } else {
    const float roof = depth * 0.35f;
    // A pitched roof whose ridge runs along the street.
    set.Add({.kind = MeshShapeKind::Wedge, .size = {width + 0.6f, roof, depth * 0.5f + 0.3f}},
            {side * (x - depth * 0.25f), height + roof * 0.5f, z}, Quat::Euler(0, side * 90.0f, 0));
    set.Add({.kind = MeshShapeKind::Wedge, .size = {width + 0.6f, roof, depth * 0.5f + 0.3f}},
            {side * (x + depth * 0.25f), height + roof * 0.5f, z}, Quat::Euler(0, side * -90.0f, 0));
  }
}

void Tree(MeshSet& set, Layout& layout, float x, float z) {
  const float height = layout.Range(2.5f, 4.0f);
  const float crown = layout.Range(2.2f, 3.4f);
  set.Use("scenery", CoursePalette::Scenery(), kScenery).Tint(kTrunk);
  set.Add({.kind = MeshShapeKind::Cylinder, .radius = 0.35f, .height = height, .segments = 6}, {x, height * 0.5f, z});
  set.Tint(kLeafColors[static_cast<size_t>(layout.Pick(static_cast<int>(kLeafColors.size())))]);
  set.Add({.kind = MeshShapeKind::Sphere, .radius = crown, .segments = 7}, {x, height + crown * 0.7f, z});
  set.Add({.kind = MeshShapeKind::Sphere, .radius = crown * 0.7f, .segments = 6}, {x + 0.4f, height + crown * 1.5f, z - 0.3f});
}

/// How far from the middle the tile's own drawers reach, sideways (its pipes, decks, wide floors).
float CourseEdge(const Node& root) {
  float edge = kWallX;
  for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
    const Bounds b = TransformBounds(root.WorldToLocal() * r->GetNode().LocalToWorld(), r->mesh->LocalBounds());
    edge = std::max({edge, b.Max().x, -b.Min().x});
  }
  return edge;
}

void Lamp(MeshSet& set, float side, float edge, float z) {
  const float x = side * (edge + 1.2f);
  set.Use("scenery", CoursePalette::Scenery(), kScenery).Tint(kPole);
  set.Add({.kind = MeshShapeKind::Cylinder, .radius = 0.18f, .height = 11.0f, .segments = 6}, {x, 5.5f, z});
  // The arm reaches over the street side, so it never hangs into a pipe or a deck.
  set.Box({2.0f, 0.18f, 0.3f}, {x + side * 0.9f, 11.0f, z});
  set.Use("lamps", CoursePalette::Lights(), kScenery).Tint(kLamp).Box({0.8f, 0.25f, 0.5f}, {x + side * 1.7f, 10.85f, z});
}

void Side(MeshSet& set, Layout& layout, float side, float edge, float length) {
  set.Use("ground", CoursePalette::Ground(), kScenery)
      .Box({kGroundWidth, 1.0f, length}, {side * (edge + kGroundWidth * 0.5f), -0.55f, length * 0.5f});
  for (float z = 12.0f; z < length; z += 24.0f) Lamp(set, side, edge, z);

  // The near row: houses on lots along the street, with trees in the gaps.
  for (float z = 0.0f; z < length;) {
    const float width = layout.Range(9.0f, 16.0f);
    const float centre = z + width * 0.5f;
    if (centre < length && layout.Pick(4) != 0) {
      const float depth = layout.Range(9.0f, 13.0f);
      House(set, layout, side, edge + 5.0f + depth * 0.5f, centre, depth, layout.Range(9.0f, 17.0f), width - 1.5f);
    } else if (centre < length) {
      Tree(set, layout, side * (edge + layout.Range(4.0f, 9.0f)), centre);
    }
    z += width + layout.Range(2.0f, 6.0f);
    if (z < length) Tree(set, layout, side * (edge + layout.Range(3.0f, 5.0f)), z - 1.0f);
  }
  // The far row: taller blocks, the skyline beyond the street.
  for (float z = layout.Range(0.0f, 10.0f); z < length; z += layout.Range(18.0f, 30.0f)) {
    const float depth = layout.Range(12.0f, 18.0f);
    House(set, layout, side, edge + 30.0f + depth * 0.5f, z, depth, layout.Range(18.0f, 34.0f), layout.Range(12.0f, 18.0f));
  }
}

/// A banner across the whole ride high above any jump, on legs at the walls: where a run begins.
/// It stands 90 into the tile: a fresh course is laid from 60 behind the skater and a revived one
/// from 30 behind, so the banner is just ahead either way.
void StartGantry(MeshSet& set, float edge) {
  constexpr float kZ = 90.0f, kBannerY = 14.0f;
  Material banner;
  banner.texture = "flag_checks";
  banner.textureScale = {0.5f, 0.5f};
  banner.boxMapped = true;
  banner.emission = 0.2f;
  set.Use("banner", banner, kScenery).Box({2 * edge - 2.0f, 2.0f, 0.3f}, {0, kBannerY, kZ});
  set.Use("scenery", CoursePalette::Scenery(), kScenery).Tint(kPole);
  for (float side : {-1.0f, 1.0f}) set.Box({0.6f, kBannerY + 2.0f, 0.6f}, {side * (edge - 1.0f), kBannerY * 0.5f, kZ});
}

}  // namespace

void TileScenery::Dress(std::string_view templateName, Node& root, float length, bool startsARun) {
  if (length <= 0.0f) return;
  Layout layout(templateName);
  const float edge = CourseEdge(root);
  MeshSet set;
  Side(set, layout, -1.0f, edge, length);
  Side(set, layout, 1.0f, edge, length);
  if (startsARun) StartGantry(set, kWallX);
  set.Emit(root);
}

}  // namespace gv
