/*
 * Looks a template name up in a fixed table and runs the matching drawing function on the
 * template's "Art" node. Powerups and foods each share a frame function, which draws the ring and
 * rim, selects the icon material and then calls a small model function that only adds tinted
 * parts. The frame owns the MeshSet and emits it once, so a model function must neither emit nor
 * count on a material of its own. In art space x runs across, y up and z through the thickness of
 * the discs.
 */
#include "course/dressing/PickupLooks.h"

#include <array>
#include <utility>

#include "core/graphics/ParticleSystem.h"
#include "core/scene/Node.h"
#include "course/dressing/CoursePalette.h"
#include "course/dressing/MeshSet.h"
#include "course/look/CourseShapes.h"
#include "course/look/RenderLayers.h"
#include "course/look/VisualStyle.h"

namespace gv {

namespace {

using Role = VisualStyle::Role;
constexpr int kPickup = layers::kPickup;

Material Glowing(Role role) { return VisualStyle::For(role); }

/// Vertex-coloured parts that glow a little, so an icon reads against any background.
Material Icon() {
  Material m;
  m.emission = 0.35f;
  m.reflectivity = 0.2f;
  return m;
}

// Axis 2 runs the cylinder along z, so the disc stands upright with its flat faces along the
// course.
MeshShape Disc(float radius, float thickness, int segments = 16) {
  return {.kind = MeshShapeKind::Cylinder, .radius = radius, .height = thickness, .segments = segments, .axis = 2};
}

/// A ring standing in the x-y plane (facing the skater) around the art's centre.
const Mesh& Halo(float radius, float thickness, float width) {
  return *CourseShapes::LoopRing({.width = width, .radius = radius, .thickness = thickness, .segments = 32});
}
const Quat kFacing = Quat::Euler(0, 90, 0);
constexpr float kRimThickness = 0.07f;  ///< radial units of the dark band around a pickup's ring

MeshSet& Sphere(MeshSet& set, float radius, const Vec3& at, const Vec3& scale = Vec3::One(), int segments = 12) {
  return set.Add({.kind = MeshShapeKind::Sphere, .radius = radius, .segments = segments}, at, {}, scale);
}

/// Gold sparkles around valuable pickups, moving with them.
void Glints(Node& art, const Color& color) {
  // At 6 a second and at most 0.8 seconds of life, about 5 sparks live at once, well under the cap
  // of 16. Each shrinks to nothing and fades to alpha 0 in its own colour, so none pops out at the
  // end.
  auto& glints = art.AddComponent<ParticleSystem>();
  glints.emissionRate = 6.0f;
  glints.lifetimeMin = 0.4f;
  glints.lifetimeMax = 0.8f;
  glints.speedMin = 0.2f;
  glints.speedMax = 0.6f;
  glints.sizeStart = 0.35f;
  glints.sizeEnd = 0.0f;
  glints.colorStart = color;
  glints.colorEnd = {color.r, color.g, color.b, 0.0f};
  glints.gravity = {};
  glints.spreadAngle = 180.0f;
  glints.shapeRadius = 0.9f;
  glints.space = ParticleSpace::Local;
  glints.blend = ParticleBlend::Additive;
  glints.texture = "spark";
  glints.maxParticles = 16;
  glints.layer = layers::kEffects;
}

Node* ArtOf(Node& root) { return root.FindChild("Art"); }

/// A thin dark band just outside a glowing ring: a light ring on a light floor (concrete, the
/// sandstone court, the haze), and every ring once red and green fall together, would otherwise
/// read by its hue alone.
void Rim(MeshSet& set, float ringRadius, float ringThickness, float ringWidth) {
  // Adding half of both thicknesses sets the rim directly against the ring: with radius 0.95 and
  // thickness 0.12 the ring ends at 1.01, and a 0.07 band centred on 1.045 starts there.
  set.Use("rim", CoursePalette::Dark(), kPickup)
      .Add(Halo(ringRadius + (ringThickness + kRimThickness) * 0.5f, kRimThickness, ringWidth * 0.8f), {}, kFacing);
}

/// A coin's rim in dark bronze: the gold face then reads by its brightness against the pale
/// floors, where gold and sand are close in hue.
constexpr Color kCoinEdge{0.5f, 0.3f, 0.05f, 1.0f};

void Coin(Node& art) {
  MeshSet set;
  set.Use("coin", Glowing(Role::Coin), kPickup);
  // The smaller discs are thicker, so each face stands proud of the larger one: half-thicknesses
  // are 0.05, 0.07 and 0.1. Equal ones would put the faces in one plane and make them flicker.
  set.Tint(kCoinEdge).Add(Disc(0.6f, 0.1f), {});
  set.Tint(Color::White()).Add(Disc(0.55f, 0.14f), {});
  set.Tint({1.0f, 0.93f, 0.6f, 1}).Add(Disc(0.36f, 0.2f), {});
  set.Emit(art);
}

void SuperCoin(Node& art) {
  MeshSet set;
  set.Use("coin", Glowing(Role::Coin), kPickup);
  set.Tint({1.0f, 0.78f, 0.25f, 1}).Add(Disc(0.75f, 0.2f, 24), {});
  set.Tint({1.0f, 0.95f, 0.7f, 1}).Add(Disc(0.5f, 0.28f, 24), {});
  set.Tint(Color::White()).Add(Halo(0.95f, 0.12f, 0.12f), {}, kFacing);
  Rim(set, 0.95f, 0.12f, 0.12f);
  set.Emit(art);
  Glints(art, {1.0f, 0.85f, 0.35f, 1.0f});
}

/// The magenta ring every powerup carries, with its icon inside.
void Powerup(Node& art, void (*icon)(MeshSet&)) {
  MeshSet set;
  set.Use("ring", Glowing(Role::Powerup), kPickup).Add(Halo(0.72f, 0.14f, 0.22f), {}, kFacing);
  Rim(set, 0.72f, 0.14f, 0.22f);
  // The material must be selected before the callback, as the icon only adds parts to whatever is
  // current.
  set.Use("icon", Icon(), kPickup);
  icon(set);
  set.Emit(art);
  Glints(art, {1.0f, 0.5f, 0.9f, 1.0f});
}

void MagnetIcon(MeshSet& set) {
  set.Tint({0.92f, 0.16f, 0.2f, 1});
  set.Box({0.7f, 0.18f, 0.2f}, {0, -0.3f, 0});
  // The legs span y -0.25 to 0.25 and sink 0.04 into the crossbar, whose top is at -0.21. The tips
  // are slightly wider and deeper than the legs, so they wrap the ends instead of sharing their
  // faces.
  for (float x : {-1.0f, 1.0f}) set.Box({0.18f, 0.5f, 0.2f}, {x * 0.26f, 0.0f, 0});
  set.Tint({0.92f, 0.94f, 0.98f, 1});
  for (float x : {-1.0f, 1.0f}) set.Box({0.2f, 0.16f, 0.22f}, {x * 0.26f, 0.32f, 0});
}

void DoubleIcon(MeshSet& set) {
  set.Tint({1.0f, 0.8f, 0.2f, 1});
  // Offsets of 0.06 either way equal half the thickness, so the overlapping discs meet at z = 0
  // without cutting into each other.
  set.Add(Disc(0.26f, 0.12f), {-0.12f, -0.1f, 0.06f});
  set.Tint({1.0f, 0.9f, 0.45f, 1});
  set.Add(Disc(0.26f, 0.12f), {0.12f, 0.12f, -0.06f});
}

void EnergyIcon(MeshSet& set) {
  set.Tint({1.0f, 0.92f, 0.2f, 1});
  set.Box({0.16f, 0.45f, 0.16f}, {0.08f, 0.2f, 0}, Quat::Euler(0, 0, -25));
  set.Box({0.4f, 0.13f, 0.16f}, {0, 0, 0});
  set.Box({0.16f, 0.45f, 0.16f}, {-0.08f, -0.2f, 0}, Quat::Euler(0, 0, -25));
}

void ShieldIcon(MeshSet& set) {
  set.Tint({0.3f, 0.75f, 1.0f, 1});
  set.Add(Disc(0.42f, 0.12f, 6), {0, 0.05f, 0}, Quat::Euler(0, 0, 30), {1.0f, 1.15f, 1.0f});
  set.Tint({0.9f, 0.97f, 1.0f, 1});
  set.Add(Disc(0.2f, 0.18f, 6), {0, 0.05f, 0}, Quat::Euler(0, 0, 30));
}

void SuperJumpIcon(MeshSet& set) {
  set.Tint({0.35f, 1.0f, 0.4f, 1});
  set.Box({0.18f, 0.4f, 0.18f}, {0, -0.15f, 0});
  set.Add({.kind = MeshShapeKind::Cylinder, .radius = 0.3f, .height = 0.3f, .segments = 4}, {0, 0.2f, 0},
          Quat::Euler(0, 45, 0), {1.0f, 1.0f, 0.5f});
  set.Tint({0.9f, 0.95f, 0.9f, 1});
  for (float y : {-0.33f, -0.22f}) set.Box({0.4f, 0.05f, 0.2f}, {0, y, 0});
}

/// The daily item's mint ring, with the food inside it.
void Food(Node& art, void (*model)(MeshSet&)) {
  MeshSet set;
  set.Use("ring", Glowing(Role::DailyItem), kPickup).Add(Halo(0.74f, 0.12f, 0.2f), {}, kFacing);
  Rim(set, 0.74f, 0.12f, 0.2f);
  set.Use("food", Icon(), kPickup);
  model(set);
  set.Emit(art);
}

void Apple(MeshSet& set) {
  set.Tint({0.9f, 0.12f, 0.15f, 1});
  Sphere(set, 0.42f, {0, -0.05f, 0}, {1.0f, 0.9f, 1.0f});
  set.Tint({0.45f, 0.28f, 0.12f, 1}).Box({0.06f, 0.22f, 0.06f}, {0, 0.42f, 0});
  set.Tint({0.3f, 0.8f, 0.25f, 1}).Box({0.22f, 0.05f, 0.12f}, {0.12f, 0.44f, 0}, Quat::Euler(0, 0, 20));
}

void Banana(MeshSet& set) {
  set.Tint({1.0f, 0.88f, 0.2f, 1});
  // A curve of beads: low in the middle, rising to both tips.
  for (int i = -2; i <= 2; ++i) {
    // The height is -0.05 in the middle, -0.02 one step out and 0.07 at the tips. Beads sit 0.15
    // apart but reach about 0.21 sideways, so they merge into one body.
    const auto f = static_cast<float>(i);
    Sphere(set, 0.16f, {f * 0.15f, 0.03f * f * f - 0.05f, 0}, {1.3f, 1.0f, 1.0f}, 8);
  }
  set.Tint({0.4f, 0.3f, 0.12f, 1}).Box({0.08f, 0.08f, 0.08f}, {-0.38f, 0.07f, 0});
}

void Burger(MeshSet& set) {
  set.Tint({0.85f, 0.55f, 0.2f, 1});
  Sphere(set, 0.4f, {0, 0.12f, 0}, {1.0f, 0.5f, 1.0f});
  // A quarter turn about x lays the disc flat. Its radius of 0.43 passes the 0.4 of the other
  // layers, so a green edge shows all round.
  set.Tint({0.3f, 0.8f, 0.25f, 1}).Add(Disc(0.43f, 0.05f), {0, -0.02f, 0}, Quat::Euler(90, 0, 0));
  set.Tint({0.45f, 0.22f, 0.12f, 1}).Add(Disc(0.4f, 0.12f), {0, -0.1f, 0}, Quat::Euler(90, 0, 0));
  set.Tint({0.85f, 0.55f, 0.2f, 1}).Add(Disc(0.4f, 0.1f), {0, -0.22f, 0}, Quat::Euler(90, 0, 0));
}

void Pizza(MeshSet& set) {
  set.Tint({0.98f, 0.78f, 0.3f, 1});
  set.Add({.kind = MeshShapeKind::Wedge, .size = {0.5f, 0.08f, 0.8f}}, {0, 0, 0}, Quat::Euler(-90, 0, 0));
  set.Tint({0.85f, 0.2f, 0.15f, 1});
  for (const Vec3& p : {Vec3{-0.06f, -0.15f, 0.06f}, Vec3{0.08f, 0.12f, 0.06f}}) set.Add(Disc(0.07f, 0.03f), p);
  set.Tint({0.8f, 0.5f, 0.2f, 1}).Box({0.56f, 0.1f, 0.1f}, {0, 0.4f, 0});
}

void Donut(MeshSet& set) {
  set.Tint({0.82f, 0.55f, 0.3f, 1}).Add(Halo(0.16f, 0.22f, 0.2f), {}, kFacing);
  // Centred on z -0.1 with a width of 0.08, this ring reaches -0.14 and stands 0.04 out of the
  // larger one, which ends at -0.1.
  set.Tint({1.0f, 0.45f, 0.75f, 1}).Add(Halo(0.18f, 0.18f, 0.08f), {0, 0, -0.1f}, kFacing);
}

void IceCream(MeshSet& set) {
  set.Tint({0.9f, 0.7f, 0.4f, 1})
      .Add({.kind = MeshShapeKind::Cylinder, .radius = 0.2f, .height = 0.5f, .segments = 8}, {0, -0.25f, 0},
           Quat::Euler(180, 0, 0), {1.0f, 1.0f, 1.0f});
  set.Tint({1.0f, 0.85f, 0.9f, 1});
  Sphere(set, 0.24f, {0, 0.1f, 0});
  set.Tint({0.55f, 0.32f, 0.2f, 1});
  Sphere(set, 0.2f, {0, 0.34f, 0});
}

using Look = void (*)(Node&);

// Binding the icon as a template argument yields a plain function of the Look type, which the
// constant table can hold.
template <void (*Draw)(MeshSet&)>
void PowerupLook(Node& art) {
  Powerup(art, Draw);
}
template <void (*Model)(MeshSet&)>
void FoodLook(Node& art) {
  Food(art, Model);
}
template <void (*Model)(MeshSet&)>
void FoodScreenLook(Node& art) {
  // The screen version leaves out the ring and rim and draws the food on the default layer.
  MeshSet set;
  set.Use("food", Icon(), layers::kDefault);
  Model(set);
  set.Emit(art);
}

// The array size must follow the rows: a row too many fails to compile, and a spare slot would
// hold an empty name with a null look.
constexpr std::array<std::pair<std::string_view, Look>, 20> kLooks{{
    {"course/pickups/coin", Coin},
    {"course/pickups/super_coin", SuperCoin},
    {"course/pickups/powerup_coin_magnet", PowerupLook<MagnetIcon>},
    {"course/pickups/powerup_score_double", PowerupLook<DoubleIcon>},
    {"course/pickups/powerup_energy", PowerupLook<EnergyIcon>},
    {"course/pickups/powerup_shield", PowerupLook<ShieldIcon>},
    {"course/pickups/powerup_super_jump", PowerupLook<SuperJumpIcon>},
    {"course/pickups/food_0", FoodLook<Apple>},
    {"course/pickups/food_1", FoodLook<Banana>},
    {"course/pickups/food_2", FoodLook<Burger>},
    {"course/pickups/food_3", FoodLook<Pizza>},
    {"course/pickups/food_4", FoodLook<Donut>},
    {"course/pickups/food_5", FoodLook<IceCream>},
    {"course/pickups/food_0_ui", FoodScreenLook<Apple>},
    {"course/pickups/food_1_ui", FoodScreenLook<Banana>},
    {"course/pickups/food_2_ui", FoodScreenLook<Burger>},
    {"course/pickups/food_3_ui", FoodScreenLook<Pizza>},
    {"course/pickups/food_4_ui", FoodScreenLook<Donut>},
    {"course/pickups/food_5_ui", FoodScreenLook<IceCream>},
    {"course/pickups/daily_item", nullptr},
}};

}  // namespace

// Names must match exactly. True lets CourseDresser mark the whole template as dressed; false
// makes it warn and draw the plain volumes.
bool PickupLooks::Dress(std::string_view templateName, Node& root) {
  for (const auto& [name, look] : kLooks) {
    if (name != templateName) continue;
    // The daily item is a placeholder the current food replaces; it has no look of its own.
    if (look == nullptr) return true;
    Node* art = ArtOf(root);
    if (art == nullptr) return false;
    look(*art);
    return true;
  }
  return false;
}

}  // namespace gv
