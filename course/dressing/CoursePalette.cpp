/*
 * Builds each material afresh on every call, so a caller may alter its copy without touching the
 * next one. The recipes override parts of a VisualStyle role, except those for lamps and facades,
 * which start from a default Material. Trim, hazard paint and scenery are set to white because
 * vertex tints multiply the material colour, and another base would shift every tint.
 */
#include "course/dressing/CoursePalette.h"

#include <string>

#include "course/dressing/CourseSurfaceLink.h"
#include "course/look/VisualStyle.h"

namespace gv {

namespace {
using Role = VisualStyle::Role;

// Drops the role's texture and resets its scale, leaving a flat colour with no pattern under the
// tints.
Material Plain(Role role) {
  Material m = VisualStyle::For(role);
  m.texture.clear();
  m.textureScale = {1, 1};
  return m;
}
}  // namespace

Material CoursePalette::Surface() {
  Material m = VisualStyle::For(Role::Course);
  m.color = Color::White();
  // A global texture's name rather than an image: CourseSurfaceLink points it at the run's surface
  // each frame.
  m.texture = std::string(CourseSurfaceLink::kSurfaceMaterial);
  m.textureScale = {0.125f, 0.125f};
  m.boxMapped = true;
  return m;
}

Material CoursePalette::Wall() {
  Material m = VisualStyle::For(Role::CourseAccent);
  m.textureScale = {0.25f, 0.25f};
  m.boxMapped = true;
  return m;
}

Material CoursePalette::Trim() {
  Material m = Plain(Role::Course);
  m.color = Color::White();
  return m;
}

Material CoursePalette::Ramp() {
  Material m = VisualStyle::For(Role::Ramp);
  m.textureScale = {0.25f, 0.25f};
  m.boxMapped = true;
  return m;
}

Material CoursePalette::Steel() { return VisualStyle::For(Role::Rail); }

Material CoursePalette::RailGlow() { return VisualStyle::For(Role::RailAimed); }

Material CoursePalette::RailGlowLane() {
  Material m = VisualStyle::For(Role::RailAimed);
  m.color.a = 0.35f;
  m.transparent = true;
  m.unlit = true;
  return m;
}

Material CoursePalette::HazardStripes() {
  Material m = VisualStyle::For(Role::Hazard);
  m.textureScale = {0.5f, 0.5f};
  m.boxMapped = true;
  return m;
}

Material CoursePalette::HazardPaint() {
  Material m = Plain(Role::Hazard);
  m.color = Color::White();
  m.reflectivity = 0.15f;
  return m;
}

Material CoursePalette::Dark() { return Plain(Role::HazardTrim); }

Material CoursePalette::Glass() {
  Material m = Plain(Role::HazardTrim);
  m.color = Color::FromHex(0x3A5272);
  m.reflectivity = 0.6f;
  return m;
}

Material CoursePalette::Lights() {
  Material m;
  m.emission = 0.85f;
  return m;
}

Material CoursePalette::Water() {
  Material m = VisualStyle::For(Role::Water);
  m.texture = "ripples";
  m.textureScale = {0.125f, 0.125f};
  m.boxMapped = true;
  return m;
}

Material CoursePalette::Scenery() {
  Material m = Plain(Role::Scenery);
  m.color = Color::White();
  return m;
}

Material CoursePalette::Facade() {
  Material m;
  m.texture = "facade";
  // One repeat spans 12 units, so windows 3 units apart come four across and four up in it.
  m.textureScale = {1.0f / 12.0f, 1.0f / 12.0f};
  m.boxMapped = true;
  return m;
}

Material CoursePalette::Ground() {
  Material m = VisualStyle::For(Role::Ground);
  m.boxMapped = true;
  // One repeat spans 16 units (1 / 0.0625), twice the riding surface's 8.
  m.textureScale = {0.0625f, 0.0625f};
  return m;
}

}  // namespace gv
