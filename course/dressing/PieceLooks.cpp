#include "course/dressing/PieceLooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/math/Trig.h"
#include "core/physics/BoxVolume.h"
#include "core/scene/Node.h"
#include "core/scene/Scene.h"
#include "course/dressing/CoursePalette.h"
#include "course/dressing/DressingMath.h"
#include "course/dressing/MeshSet.h"
#include "course/hazards/MovingObstacleRepeat.h"
#include "course/hazards/SineMovingObstacle.h"
#include "course/look/CourseShapes.h"
#include "course/look/RenderLayers.h"
#include "course/scenery/ColorChange.h"

namespace gv {

namespace {

using dressing::PointIn;
using dressing::SolidVolume;
using dressing::VolumeTagged;

// Tints, in the palette's families: warm paint for what crashes, cool greys for what carries.
constexpr Color kCrateOrange = CoursePalette::kObstacleOrange;
constexpr Color kCarRed{0.86f, 0.16f, 0.12f, 1.0f};
constexpr Color kCarAmber{0.98f, 0.62f, 0.12f, 1.0f};
constexpr Color kLandingTop{0.96f, 0.93f, 0.86f, 1.0f};
constexpr Color kCoping{0.9f, 0.92f, 0.96f, 1.0f};
constexpr Color kLaneLine{0.98f, 0.98f, 1.0f, 1.0f};
constexpr Color kHeadlight{1.0f, 0.96f, 0.7f, 1.0f};
constexpr Color kTaillight{1.0f, 0.18f, 0.12f, 1.0f};
constexpr Color kWarningLamp{1.0f, 0.35f, 0.1f, 1.0f};
constexpr Color kDroneLamp{0.3f, 1.0f, 0.7f, 1.0f};
constexpr Color kRailEndRed{0.93f, 0.22f, 0.12f, 1.0f};
constexpr float kRailEndSleeve = 0.8f;       ///< units of bar each hazard sleeve covers
constexpr float kRailEndSleeveWidth = 2.0f;  ///< the sleeve's radius over the bar's
constexpr float kRailEndBoardWidth = 0.9f;   ///< units across the striped post under each end

constexpr int kCourse = layers::kDefault;
constexpr int kHazard = layers::kHazard;

Vec3 Top(const BoxVolume& v) { return v.center + Vec3{0, v.size.y * 0.5f, 0}; }

/// The walls' panels drift from slate blue through teal and plum to dusk indigo as the run goes on:
/// a sense of distance without a word on screen.
constexpr std::array<Color, 4> kWallFade{{
    {0.31f, 0.43f, 0.6f, 1}, {0.24f, 0.47f, 0.52f, 1}, {0.45f, 0.33f, 0.52f, 1}, {0.25f, 0.27f, 0.5f, 1}}};
constexpr float kWallFadeDistance = 2000.0f;

/// A panelled wall one can ride, with a light coping along its top.
void Wall(Node& node) {
  const BoxVolume* v = SolidVolume(node);
  if (v == nullptr) return;
  MeshSet set;
  set.Use("wall", CoursePalette::Wall(), kCourse).Box(v->size, v->center);
  set.Use("trim", CoursePalette::Trim(), kCourse).Tint(kCoping).Box({v->size.x + 0.3f, 0.3f, v->size.z}, Top(*v));
  set.Emit(node);
  // The panels are the node's first drawer, the one the fade drives.
  auto& fade = node.AddComponent<ColorChange>();
  fade.colors.assign(kWallFade.begin(), kWallFade.end());
  fade.distanceBetweenColors = kWallFadeDistance;
}

bool Floor(Node& root) {
  const BoxVolume* v = SolidVolume(root);
  if (v == nullptr) return false;
  MeshSet set;
  set.Use("surface", CoursePalette::Surface(), kCourse).Box(v->size, v->center);
  // Painted edge lines just inside the 30-unit ride, whatever the slab's width.
  const float top = Top(*v).y;
  set.Use("trim", CoursePalette::Trim(), kCourse).Tint(kLaneLine);
  for (float side : {-1.0f, 1.0f}) set.Box({0.35f, 0.04f, v->size.z}, {side * 14.0f, top + 0.02f, v->center.z});
  set.Emit(root);
  return true;
}

bool SideWalls(Node& root) {
  for (Node* child : root.Children()) Wall(*child);
  return true;
}

bool QuarterPipe(Node& root, bool mirrored) {
  Node* pipe = root.FindChild("Pipe");
  const BoxVolume* v = pipe != nullptr ? VolumeTagged(*pipe, "T_Quarter_Pipe") : nullptr;
  if (v == nullptr) return false;
  // The foot of the curve is the piece's origin; the curve's radius is the volume's width.
  const float width = v->size.x, height = v->size.y;
  const float z = PointIn(root, *pipe, v->center).z;
  MeshSet set;
  set.Use("ramp", CoursePalette::Ramp(), kCourse)
      .Add(*CourseShapes::QuarterPipe(
               {.size = {width, height, v->size.z}, .thickness = 0.5f, .segments = 48, .mirrored = mirrored}),
           {0, 0, z});
  const float side = mirrored ? -1.0f : 1.0f;
  set.Use("steel", CoursePalette::Steel(), kCourse)
      .Bar({side * width, std::max(height, width), z - v->size.z * 0.5f},
           {side * width, std::max(height, width), z + v->size.z * 0.5f}, 0.14f);
  set.Emit(root);
  if (Node* deck = root.FindChild("PipeDeck")) Wall(*deck);
  return true;
}

Node& HighlightOf(Node& railParent) {
  if (Node* found = railParent.FindChild("GrindHighlight")) return *found;
  // A rail without its highlight would never show it is aimed at: give it one.
  Node& made = railParent.GetScene().CreateNode("GrindHighlight", &railParent);
  made.SetActive(false);
  return made;
}

bool Rail(Node& root) {
  const BoxVolume* v = VolumeTagged(root, "Obj_Rail");
  if (v == nullptr) return false;
  Node& bar = v->GetNode();
  const float half = v->size.z * 0.5f;
  const Vec3 a = PointIn(root, bar, v->center - Vec3{0, 0, half});
  const Vec3 b = PointIn(root, bar, v->center + Vec3{0, 0, half});
  const float radius = std::min(v->size.x, v->size.y) * 0.5f;

  MeshSet set;
  set.Use("steel", CoursePalette::Steel(), kCourse).Bar(a, b, radius, 12);
  // Posts from the floor up to the bar: every 8 units or so; a rail ridden underneath keeps them
  // at its ends only.
  const bool overhead = std::min(a.y, b.y) - radius > 2.0f;
  const int posts = overhead ? 2 : std::max(2, static_cast<int>(std::lround(v->size.z / 8.0f)) + 1);
  set.Use("dark", CoursePalette::Dark(), kCourse);
  for (int i = 0; i < posts; ++i) {
    const float t = 0.04f + 0.92f * static_cast<float>(i) / static_cast<float>(posts - 1);
    const Vec3 p = a + (b - a) * t;
    set.Bar({p.x, 0.0f, p.z}, {p.x, p.y - radius, p.z}, 0.09f, 8);
    set.Box({0.55f, 0.06f, 0.55f}, {p.x, 0.03f, p.z});
  }
  // Ridden into below its top, a rail's end crashes the skater, and end-on a steel bar is a thin
  // grey sliver, a pixel wide a second ahead at top speed. Each end gets a thick sleeve in hazard
  // paint and, where posts carry the bar, a broad striped board across the rail's line under it:
  // the warning is what a skater sees first, from the front as well as from above.
  const Vec3 along = (b - a).Normalized();
  set.Use("paint", CoursePalette::HazardPaint(), kHazard).Tint(kRailEndRed);
  for (const auto& [end, inward] : {std::pair{a, along}, std::pair{b, -along}}) {
    set.Bar(end - inward * 0.05f, end + inward * kRailEndSleeve, radius * kRailEndSleeveWidth, 12);
  }
  if (!overhead) {
    set.Use("stripes", CoursePalette::HazardStripes(), kHazard);
    for (const Vec3& end : {a + along * 0.2f, b - along * 0.2f}) {
      const float height = end.y - radius;
      set.Box({kRailEndBoardWidth, height, 0.3f}, {end.x, height * 0.5f, end.z});
    }
  }
  set.Emit(root);

  // The rail catch shows the highlight beside the bar, under the bar's parent; a bar on the piece's
  // root has no parent in the template yet, so its highlight goes under the root.
  Node& highlight = HighlightOf(&bar == &root ? root : *bar.Parent());
  const Vec3 reach = (b - a).Normalized() * 0.25f;
  const Vec3 ha = PointIn(highlight, root, a - reach), hb = PointIn(highlight, root, b + reach);
  MeshSet glow;
  glow.Use("glow", CoursePalette::RailGlow(), kCourse).Bar(ha, hb, radius + 0.14f, 12);
  // A faint lane under the rail: where the skater will land.
  const Vec3 lane = PointIn(highlight, root, {(a.x + b.x) * 0.5f, 0.04f, (a.z + b.z) * 0.5f});
  glow.Use("lane", CoursePalette::RailGlowLane(), layers::kEffects)
      .Box({1.6f, 0.02f, std::fabs(b.z - a.z) + 0.5f}, lane);
  glow.Emit(highlight);
  return true;
}

bool Ramp(Node& root) {
  const BoxVolume* v = VolumeTagged(root, "Obj_Ramp");
  if (v == nullptr) return false;
  Node& surface = v->GetNode();
  // The wedge spans the ride surface: from where its top face meets the floor to its high edge.
  float zMin = 1e9f, zMax = -1e9f, yTop = 0.0f;
  for (float sz : {-0.5f, 0.5f}) {
    const Vec3 p = PointIn(root, surface, v->center + Vec3{0, v->size.y * 0.5f, v->size.z * sz});
    zMin = std::min(zMin, p.z);
    zMax = std::max(zMax, p.z);
    yTop = std::max(yTop, p.y);
  }
  const float x = PointIn(root, surface, v->center).x;
  const Vec3 size{v->size.x, yTop, zMax - zMin};
  MeshSet set;
  set.Use("ramp", CoursePalette::Ramp(), kCourse).Add({.kind = MeshShapeKind::Wedge, .size = size},
                                                     {x, yTop * 0.5f, (zMin + zMax) * 0.5f});
  set.Use("steel", CoursePalette::Steel(), kCourse)
      .Bar({x - size.x * 0.5f, yTop, zMax - 0.1f}, {x + size.x * 0.5f, yTop, zMax - 0.1f}, 0.12f);
  set.Emit(root);
  return true;
}

/// Orange body, dark frame along every edge, a pale top that says "land here".
bool Crate(Node& root, float seamHeight) {
  const BoxVolume* v = SolidVolume(root);
  if (v == nullptr) return false;
  const Vec3 c = v->center, s = v->size, h = s * 0.5f;
  constexpr float t = 0.2f;
  MeshSet set;
  set.Use("paint", CoursePalette::HazardPaint(), kHazard).Tint(kCrateOrange).Box(s - Vec3{0.1f, 0.1f, 0.1f}, c);
  set.Use("dark", CoursePalette::Dark(), kHazard);
  for (float x : {-1.0f, 1.0f}) {
    for (float z : {-1.0f, 1.0f}) set.Box({t, s.y, t}, c + Vec3{x * (h.x - t * 0.5f), 0, z * (h.z - t * 0.5f)});
  }
  std::vector<float> rings{-h.y + t * 0.5f, h.y - t * 0.5f};
  if (seamHeight > 0.0f && seamHeight < s.y) rings.push_back(seamHeight - h.y);
  for (float y : rings) {
    for (float side : {-1.0f, 1.0f}) {
      set.Box({s.x, t, t}, c + Vec3{0, y, side * (h.z - t * 0.5f)});
      set.Box({t, t, s.z}, c + Vec3{side * (h.x - t * 0.5f), y, 0});
    }
  }
  set.Use("top", CoursePalette::Trim(), kHazard).Tint(kLandingTop).Box({s.x - 2 * t, 0.04f, s.z - 2 * t},
                                                                       c + Vec3{0, h.y + 0.01f, 0});
  set.Emit(root);
  return true;
}

bool Bench(Node& root) {
  const BoxVolume* v = SolidVolume(root);
  if (v == nullptr) return false;
  const Vec3 c = v->center, s = v->size, h = s * 0.5f;
  MeshSet set;
  set.Use("paint", CoursePalette::HazardPaint(), kHazard).Tint(kCrateOrange).Box({s.x, 0.25f, s.z},
                                                                                  c + Vec3{0, h.y - 0.125f, 0});
  set.Use("dark", CoursePalette::Dark(), kHazard);
  for (float z : {-h.z + 0.5f, 0.0f, h.z - 0.5f}) {
    for (float x : {-h.x + 0.3f, h.x - 0.3f}) set.Box({0.22f, s.y - 0.25f, 0.3f}, c + Vec3{x, -0.125f, z});
  }
  set.Box({s.x - 0.3f, 0.15f, s.z - 0.6f}, c + Vec3{0, -h.y + 0.3f, 0});
  set.Emit(root);
  return true;
}

bool Barrier(Node& root) {
  const BoxVolume* v = SolidVolume(root);
  if (v == nullptr) return false;
  const Vec3 c = v->center, s = v->size, h = s * 0.5f;
  MeshSet set;
  set.Use("stripes", CoursePalette::HazardStripes(), kHazard).Box({s.x, s.y - 0.6f, s.z}, c);
  set.Use("dark", CoursePalette::Dark(), kHazard)
      .Box({s.x, 0.3f, s.z + 0.1f}, c + Vec3{0, h.y - 0.15f, 0})
      .Box({s.x, 0.3f, s.z + 0.3f}, c + Vec3{0, -h.y + 0.15f, 0});
  set.Emit(root);
  return true;
}

bool Deck(Node& root) {
  const BoxVolume* v = SolidVolume(root);
  if (v == nullptr) return false;
  const Vec3 c = v->center, s = v->size, h = s * 0.5f;
  MeshSet set;
  set.Use("wall", CoursePalette::Wall(), kCourse).Box(s, c);
  set.Use("surface", CoursePalette::Surface(), kCourse).Box({s.x, 0.1f, s.z}, c + Vec3{0, h.y + 0.05f, 0});
  // The near face crashes the skater: striped, unlike the deck's sides.
  set.Use("stripes", CoursePalette::HazardStripes(), kCourse).Box({s.x, s.y, 0.06f}, c - Vec3{0, 0, h.z + 0.03f});
  set.Emit(root);
  return true;
}

MeshSet& Wheel(MeshSet& set, const Vec3& centre, float radius, float width) {
  set.Add({.kind = MeshShapeKind::Cylinder, .radius = radius, .height = width, .segments = 12, .axis = 0}, centre);
  return set;
}

bool Car(Node& root, const Color& paint) {
  Node* car = root.FindChild("Car");
  const BoxVolume* v = car != nullptr ? SolidVolume(*car) : nullptr;
  if (v == nullptr) return false;
  const Vec3 c = v->center, s = v->size, h = s * 0.5f;
  const float floorY = c.y - h.y;
  MeshSet set;
  set.Use("paint", CoursePalette::HazardPaint(), kHazard).Tint(paint);
  set.Box({s.x, s.y * 0.44f, s.z}, {c.x, floorY + s.y * 0.38f, c.z});
  set.Box({s.x * 0.86f, 0.14f, s.z * 0.5f}, {c.x, floorY + s.y - 0.07f, c.z + s.z * 0.02f});
  set.Use("glass", CoursePalette::Glass(), kHazard)
      .Box({s.x * 0.84f, s.y * 0.36f, s.z * 0.52f}, {c.x, floorY + s.y * 0.78f, c.z + s.z * 0.02f});
  set.Use("dark", CoursePalette::Dark(), kHazard);
  for (float z : {-1.0f, 1.0f}) set.Box({s.x + 0.1f, 0.35f, 0.3f}, {c.x, floorY + 0.55f, c.z + z * (h.z + 0.05f)});
  for (float x : {-1.0f, 1.0f}) {
    for (float z : {-1.0f, 1.0f}) Wheel(set, {c.x + x * (h.x - 0.15f), floorY + 0.45f, c.z + z * h.z * 0.62f}, 0.45f, 0.4f);
  }
  set.Use("lights", CoursePalette::Lights(), kHazard);
  for (float x : {-1.0f, 1.0f}) {
    set.Tint(kHeadlight).Box({0.7f, 0.25f, 0.08f}, {c.x + x * h.x * 0.62f, floorY + s.y * 0.5f, c.z - h.z - 0.02f});
    set.Tint(kTaillight).Box({0.6f, 0.22f, 0.08f}, {c.x + x * h.x * 0.66f, floorY + s.y * 0.5f, c.z + h.z + 0.02f});
  }
  set.Emit(*car);
  return true;
}

bool Cart(Node& root) {
  Node* cart = root.FindChild("Cart");
  const BoxVolume* v = cart != nullptr ? SolidVolume(*cart) : nullptr;
  if (v == nullptr) return false;
  const Vec3 c = v->center, s = v->size, h = s * 0.5f;
  const float floorY = c.y - h.y;
  MeshSet set;
  // One lands on a cart as on a crate, so it is painted like one: deep red-orange under a pale
  // top, never the amber of a car, which to a player without red or green cones is coin gold.
  set.Use("paint", CoursePalette::HazardPaint(), kHazard).Tint(kCrateOrange);
  set.Box({s.x, s.y - 0.45f, s.z}, {c.x, floorY + 0.45f + (s.y - 0.45f) * 0.5f, c.z});
  set.Use("dark", CoursePalette::Dark(), kHazard);
  for (float side : {-1.0f, 1.0f}) {
    set.Box({s.x + 0.1f, 0.14f, 0.14f}, {c.x, floorY + s.y, c.z + side * h.z});
    set.Box({0.14f, 0.14f, s.z + 0.1f}, {c.x + side * h.x, floorY + s.y, c.z});
  }
  for (float x : {-1.0f, 1.0f}) {
    for (float z : {-1.0f, 1.0f}) Wheel(set, {c.x + x * (h.x - 0.35f), floorY + 0.25f, c.z + z * (h.z - 0.45f)}, 0.25f, 0.2f);
  }
  set.Use("top", CoursePalette::Trim(), kHazard).Tint(kLandingTop).Box({s.x - 0.3f, 0.04f, s.z - 0.3f},
                                                                       {c.x, floorY + s.y + 0.01f, c.z});
  set.Emit(*cart);

  // Its track on the floor: two steel strips over the whole shuttle.
  const auto* shuttle = cart->GetComponent<MovingObstacleRepeat>();
  const Vec3 offset = shuttle != nullptr ? shuttle->targetOffset : Vec3{};
  const Vec3 from = cart->LocalPosition(), to = from + offset;
  const Vec3 mid = (from + to) * 0.5f;
  MeshSet track;
  track.Use("steel", CoursePalette::Steel(), kCourse);
  for (float side : {-1.0f, 1.0f}) {
    track.Box({std::fabs(to.x - from.x) + s.x, 0.03f, 0.2f}, {mid.x + c.x, 0.015f, mid.z + c.z + side * (h.z - 0.45f)});
  }
  track.Emit(root);
  return true;
}

bool Sweeper(Node& root) {
  Node* sweeper = root.FindChild("Sweeper");
  const BoxVolume* v = sweeper != nullptr ? SolidVolume(*sweeper) : nullptr;
  if (v == nullptr) return false;
  const Vec3 c = v->center, s = v->size;
  MeshSet set;
  set.Use("stripes", CoursePalette::HazardStripes(), kHazard).Box({s.x, s.y * 0.8f, s.z * 0.8f}, c);
  set.Use("dark", CoursePalette::Dark(), kHazard);
  for (float side : {-1.0f, 1.0f}) set.Box({0.3f, s.y, s.z}, c + Vec3{side * (s.x * 0.5f - 0.15f), 0, 0});
  set.Emit(*sweeper);
  if (Node* tip = sweeper->FindChild("Tip")) {
    if (const BoxVolume* t = SolidVolume(*tip)) {
      MeshSet bumper;
      bumper.Use("dark", CoursePalette::Dark(), kHazard).Box(t->size + Vec3{0.1f, 0.1f, 0.1f}, t->center);
      bumper.Use("lights", CoursePalette::Lights(), kHazard).Tint(kWarningLamp).Box({0.4f, 0.15f, 0.4f},
                                                                                   t->center + Vec3{0, t->size.y * 0.55f, 0});
      bumper.Emit(*tip);
    }
  }
  // The slot it swings along.
  const auto* swing = sweeper->GetComponent<SineMovingObstacle>();
  const float reach = swing != nullptr ? std::fabs(swing->magnitudeVector.x) : 0.0f;
  MeshSet slot;
  slot.Use("dark", CoursePalette::Dark(), kCourse).Box({2 * reach + s.x, 0.03f, 0.5f},
                                                      {sweeper->LocalPosition().x, 0.015f, sweeper->LocalPosition().z});
  slot.Emit(root);
  return true;
}

bool Turnstile(Node& root) {
  if (Node* arms = root.FindChild("Arms")) {
    for (Node* arm : arms->Children()) {
      if (const BoxVolume* v = SolidVolume(*arm)) {
        MeshSet set;
        set.Use("stripes", CoursePalette::HazardStripes(), kHazard).Box(v->size, v->center);
        set.Emit(*arm);
      }
    }
  }
  if (Node* hub = root.FindChild("Hub")) {
    if (const BoxVolume* v = SolidVolume(*hub)) {
      MeshSet set;
      set.Use("dark", CoursePalette::Dark(), kHazard).Box(v->size, v->center);
      set.Use("lights", CoursePalette::Lights(), kHazard)
          .Tint(kWarningLamp)
          .Add({.kind = MeshShapeKind::Cylinder, .radius = 0.35f, .height = 0.3f, .segments = 12}, Top(*v) + Vec3{0, 0.15f, 0});
      set.Emit(*hub);
    }
  }
  return true;
}

bool Gate(Node& root) {
  Node* leaf = root.FindChild("Leaf");
  const BoxVolume* v = leaf != nullptr ? SolidVolume(*leaf) : nullptr;
  if (v == nullptr) return false;
  MeshSet set;
  set.Use("stripes", CoursePalette::HazardStripes(), kHazard).Box(v->size, v->center);
  set.Emit(*leaf);
  MeshSet post;
  const float height = v->size.y + 0.6f;
  post.Use("dark", CoursePalette::Dark(), kHazard)
      .Add({.kind = MeshShapeKind::Cylinder, .radius = 0.3f, .height = height, .segments = 10}, {0, height * 0.5f, 0});
  post.Use("lights", CoursePalette::Lights(), kHazard)
      .Tint(kWarningLamp)
      .Add({.kind = MeshShapeKind::Sphere, .radius = 0.28f, .segments = 10}, {0, height + 0.15f, 0});
  post.Emit(root);
  return true;
}

bool Drawbridge(Node& root) {
  Node* bridge = root.FindChild("Bridge");
  const BoxVolume* v = bridge != nullptr ? SolidVolume(*bridge) : nullptr;
  if (v == nullptr) return false;
  const Vec3 c = v->center, s = v->size, h = s * 0.5f;
  // The face toward the skater is the deck once it has fallen: course surface, framed in stripes
  // while it still stands in the way.
  const float face = c.z - h.z - 0.02f;
  MeshSet set;
  set.Use("wall", CoursePalette::Wall(), kCourse).Box(s, c);
  set.Use("surface", CoursePalette::Surface(), kCourse).Box({s.x - 1.6f, s.y - 1.6f, 0.04f}, {c.x, c.y, face});
  set.Use("stripes", CoursePalette::HazardStripes(), kCourse);
  for (float side : {-1.0f, 1.0f}) {
    set.Box({0.8f, s.y, 0.05f}, {c.x + side * (h.x - 0.4f), c.y, face});
    set.Box({s.x, 0.8f, 0.05f}, {c.x, c.y + side * (h.y - 0.4f), face});
  }
  set.Emit(*bridge);
  return true;
}

bool Loop(Node& root) {
  Node* trigger = root.FindChild("LoopTrigger");
  const BoxVolume* v = trigger != nullptr ? VolumeTagged(*trigger, "T_Loop") : nullptr;
  if (v == nullptr) return false;
  const Vec3 c = PointIn(root, *trigger, v->center);
  const float radius = v->size.y * 0.5f;
  const float width = v->size.x + 2.0f;
  // A track of slats between two steel rings: open, so the loop reads as a loop from behind too.
  constexpr int kSlats = 36;
  const float slat = 2.0f * static_cast<float>(trig::kPi) * radius / kSlats * 0.62f;
  MeshSet set;
  set.Use("ramp", CoursePalette::Ramp(), kCourse);
  for (int i = 0; i < kSlats; ++i) {
    const float degrees = 360.0f * static_cast<float>(i) / kSlats;
    const float a = degrees * trig::kDegToRad;
    const Vec3 at{c.x, c.y - (radius + 0.15f) * trig::Cosf(a), c.z + (radius + 0.15f) * trig::Sinf(a)};
    set.Box({width, 0.3f, slat}, at, Quat::Euler(-degrees, 0, 0));
  }
  set.Use("steel", CoursePalette::Steel(), kCourse);
  for (float side : {-1.0f, 1.0f}) {
    set.Add(*CourseShapes::LoopRing({.width = 0.35f, .radius = radius - 0.2f, .thickness = 0.45f, .segments = 48}),
            c + Vec3{side * width * 0.5f, 0, 0});
  }
  set.Use("dark", CoursePalette::Dark(), kCourse);
  for (float side : {-1.0f, 1.0f}) {
    const float x = c.x + side * (width * 0.5f + 0.5f);
    for (float dz : {-1.0f, 1.0f}) set.Bar({x, 0, c.z + dz * radius * 0.9f}, {x, c.y + radius * 0.7f, c.z}, 0.22f, 8);
  }
  set.Emit(root);
  return true;
}

bool SidewaysLoop(Node& root) {
  Node* ring = root.FindChild("LoopRing");
  const BoxVolume* v = ring != nullptr ? ring->GetComponent<BoxVolume>() : nullptr;
  if (v == nullptr) return false;
  const Vec3 c = PointIn(root, *ring, v->center);
  MeshSet set;
  set.Use("ramp", CoursePalette::Ramp(), kCourse)
      .Add(*CourseShapes::LoopRing({.width = v->size.z, .radius = v->size.y * 0.5f, .thickness = 0.5f, .segments = 48}),
           c, Quat::Euler(0, 90, 0));
  // Hung from a gantry over the whole ride, its legs at the walls: nothing stands in a lane, and
  // however high the hoop is placed the legs reach the ground (their feet end under the course).
  const float beamZ = c.z + v->size.z * 0.5f + 0.4f;
  set.Use("dark", CoursePalette::Dark(), kCourse);
  set.Box({29.0f, 0.6f, 0.6f}, {0, c.y, beamZ});
  for (float side : {-1.0f, 1.0f}) set.Box({0.7f, 40.0f, 0.7f}, {side * 14.5f, c.y - 20.0f + 0.3f, beamZ});
  set.Emit(root);
  return true;
}

/// A water surface on the node that scrolls it (MaterialTiler takes the node's first drawer).
void WaterSurface(const BoxVolume& v, MeshSet& set, float thickness) {
  set.Use("water", CoursePalette::Water(), kCourse)
      .Box({v.size.x, thickness, v.size.z}, v.center + Vec3{0, v.size.y * 0.5f - thickness * 0.5f, 0});
}

bool Pit(Node& root) {
  Node* water = root.FindChild("Water");
  const BoxVolume* v = water != nullptr ? VolumeTagged(*water, "Obj_Water") : nullptr;
  if (v == nullptr) return false;
  MeshSet surface;
  WaterSurface(*v, surface, 0.1f);
  surface.Emit(*water);
  // The pit's sides and a deep floor seen through the water.
  const Vec3 c = PointIn(root, *water, v->center);
  const float top = c.y + v->size.y * 0.5f;
  MeshSet walls;
  walls.Use("wall", CoursePalette::Wall(), kCourse);
  for (float side : {-1.0f, 1.0f}) {
    walls.Box({v->size.x, -top, 0.3f}, {c.x, top * 0.5f, c.z + side * (v->size.z * 0.5f - 0.15f)});
  }
  walls.Use("dark", CoursePalette::Dark(), kCourse).Tint({0.2f, 0.35f, 0.5f, 1}).Box({v->size.x, 0.4f, v->size.z},
                                                                                    {c.x, top - 1.2f, c.z});
  walls.Emit(root);
  return true;
}

bool WaterCanal(Node& root) {
  BoxVolume* v = VolumeTagged(root, "Obj_Water");
  if (v == nullptr || &v->GetNode() != &root) return false;
  MeshSet set;
  WaterSurface(*v, set, 0.08f);
  set.Use("trim", CoursePalette::Trim(), kCourse).Tint(kCoping);
  for (float side : {-1.0f, 1.0f}) {
    set.Box({v->size.x, 0.12f, 0.04f}, {v->center.x, 0.06f, v->center.z + side * v->size.z * 0.5f});
  }
  set.Emit(root);
  return true;
}

bool DailyDrop(Node& root) {
  Node* drone = root.FindChild("Drone");
  if (drone == nullptr) return false;
  MeshSet body;
  body.Use("dark", CoursePalette::Dark(), kHazard).Box({1.2f, 0.4f, 1.2f}, {0, 0.9f, 0});
  for (float a : {45.0f, -45.0f}) body.Box({3.0f, 0.12f, 0.2f}, {0, 0.95f, 0}, Quat::Euler(0, a, 0));
  body.Use("lights", CoursePalette::Lights(), kHazard).Tint(kDroneLamp).Box({0.5f, 0.1f, 0.5f}, {0, 0.65f, 0});
  body.Emit(*drone);
  if (Node* rotor = drone->FindChild("Rotor")) {
    MeshSet blades;
    blades.Use("trim", CoursePalette::Trim(), kHazard).Tint(kCoping);
    for (float a : {0.0f, 90.0f}) blades.Box({2.6f, 0.04f, 0.22f}, {0, 1.25f, 0}, Quat::Euler(0, a, 0));
    blades.Emit(*rotor);
  }
  return true;
}

/// Holders show only the pickup they spawn.
bool ShowsWhatItSpawns(Node&) { return true; }

using PieceLook = bool (*)(Node&);

constexpr std::array<std::pair<std::string_view, PieceLook>, 34> kPieceLooks{{
    {"course/pieces/floor", Floor},
    {"course/pieces/floor_wide", Floor},
    {"course/pieces/side_walls", SideWalls},
    {"course/pieces/pipe_runout", SideWalls},
    {"course/pieces/quarter_pipe_left", [](Node& n) { return QuarterPipe(n, true); }},
    {"course/pieces/quarter_pipe_right", [](Node& n) { return QuarterPipe(n, false); }},
    {"course/pieces/rail", Rail},
    {"course/pieces/rail_long", Rail},
    {"course/pieces/rail_high", Rail},
    {"course/pieces/rail_angled_up", Rail},
    {"course/pieces/rail_angled_down", Rail},
    {"course/pieces/ramp", Ramp},
    {"course/pieces/ramp_wide", Ramp},
    {"course/pieces/ramp_deck", Ramp},
    {"course/pieces/deck", Deck},
    {"course/pieces/crate", [](Node& n) { return Crate(n, 0.0f); }},
    {"course/pieces/crate_stack", [](Node& n) { return Crate(n, 2.0f); }},
    {"course/pieces/bench", Bench},
    {"course/pieces/barrier", Barrier},
    {"course/pieces/car", [](Node& n) { return Car(n, kCarRed); }},
    {"course/pieces/car_from_left", [](Node& n) { return Car(n, kCarAmber); }},
    {"course/pieces/cart", Cart},
    {"course/pieces/sweeper", Sweeper},
    {"course/pieces/sweeper_timed", Sweeper},
    {"course/pieces/turnstile", Turnstile},
    {"course/pieces/gate", Gate},
    {"course/pieces/drawbridge", Drawbridge},
    {"course/pieces/loop", Loop},
    {"course/pieces/sideways_loop", SidewaysLoop},
    {"course/pieces/pit", Pit},
    {"course/pieces/water_canal", WaterCanal},
    {"course/pieces/daily_drop", DailyDrop},
    {"course/pieces/powerup_holder", ShowsWhatItSpawns},
    {"course/pieces/daily_holder", ShowsWhatItSpawns},
}};

}  // namespace

PieceLooks::Result PieceLooks::Dress(std::string_view templateName, Node& root) {
  for (const auto& [name, look] : kPieceLooks) {
    if (name == templateName) return look(root) ? Result::Dressed : Result::PartsMissing;
  }
  return Result::Unknown;
}

}  // namespace gv
