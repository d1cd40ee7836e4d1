/*
 * Turns a look role into a material and pairs each role with the name content uses for it. One
 * function builds a fresh Material by value from a switch over the role, so a caller can change
 * its copy without affecting later ones. The other returns a fixed table that lives as long as the
 * process. The two share only the Role enum, so a new role needs a case, a table entry and a
 * higher kRoleCount.
 */
#include "course/look/VisualStyle.h"

#include <array>
#include <utility>

namespace gv {

Material VisualStyle::For(Role role) {
  Material m;
  // Each case sets only what differs from a default Material. There is no default case, so a value
  // outside the enum returns the plain default.
  switch (role) {
    case Role::Course:
      m.color = Color::FromHex(0xE6E3DC);
      m.texture = "deck";
      m.textureScale = {0.25f, 0.25f};
      break;
    case Role::CourseAccent:
      m.color = Color::FromHex(0x4F6D9A);
      m.texture = "deck";
      m.textureScale = {0.5f, 0.5f};
      break;
    case Role::Ramp:
      m.color = Color::FromHex(0x5B9BE3);
      m.texture = "deck";
      m.textureScale = {0.5f, 0.5f};
      break;
    case Role::Rail:
      m.color = Color::FromHex(0xD9DEE6);
      m.reflectivity = 0.65f;
      break;
    case Role::RailAimed:
      m.color = Color::FromHex(0x2CF2FF);
      // The aimed rail trades reflection for glow: emission 0.9 with reflectivity 0.2, against
      // 0.65 and no emission set here on a plain rail.
      m.emission = 0.9f;
      m.reflectivity = 0.2f;
      break;
    case Role::Hazard:
      m.color = Color::FromHex(0xFF5A2B);
      m.texture = "hazard_stripes";
      m.textureScale = {0.6f, 0.6f};
      m.emission = 0.12f;
      break;
    case Role::HazardTrim:
      m.color = Color::FromHex(0x2B2F3A);
      break;
    case Role::Coin:
      m.color = Color::FromHex(0xFFC629);
      m.emission = 0.45f;
      m.reflectivity = 0.45f;
      break;
    case Role::Powerup:
      m.color = Color::FromHex(0xFF3FD4);
      m.emission = 0.6f;
      m.reflectivity = 0.3f;
      break;
    case Role::DailyItem:
      m.color = Color::FromHex(0x4DFFB0);
      m.emission = 0.55f;
      break;
    case Role::Water:
      // Built from floats rather than hex so that the colour carries its own alpha, 0.72, which
      // goes with the transparent flag below.
      m.color = Color{0.18f, 0.55f, 0.85f, 0.72f};
      m.transparent = true;
      m.reflectivity = 0.55f;
      m.texture = "grid";
      m.textureScale = {0.2f, 0.2f};
      break;
    case Role::Ground:
      m.color = Color::FromHex(0x8FB46A);
      m.texture = "grid";
      m.textureScale = {0.125f, 0.125f};
      break;
    case Role::Scenery:
      m.color = Color::FromHex(0x5E8C61);
      break;
    case Role::Shadow:
      m.color = Color{0.05f, 0.07f, 0.15f, 0.55f};
      m.texture = "shadow_blob";
      break;
    case Role::AimCircle:
      m.color = Color{0.17f, 0.95f, 1.0f, 0.9f};
      m.texture = "aim_ring";
      break;
  }
  return m;
}

const std::array<std::pair<std::string_view, VisualStyle::Role>, VisualStyle::kRoleCount>& VisualStyle::Roles() {
  // The array size is fixed at kRoleCount: an extra entry fails to compile, while a missing one
  // leaves an empty name paired with Course.
  static constexpr std::array<std::pair<std::string_view, Role>, kRoleCount> kNames{{
      {"course", Role::Course},
      {"courseAccent", Role::CourseAccent},
      {"ramp", Role::Ramp},
      {"rail", Role::Rail},
      {"railAimed", Role::RailAimed},
      {"hazard", Role::Hazard},
      {"hazardTrim", Role::HazardTrim},
      {"coin", Role::Coin},
      {"powerup", Role::Powerup},
      {"dailyItem", Role::DailyItem},
      {"water", Role::Water},
      {"ground", Role::Ground},
      {"scenery", Role::Scenery},
      {"shadow", Role::Shadow},
      {"aimCircle", Role::AimCircle},
  }};
  return kNames;
}

}  // namespace gv
