#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "core/graphics/Material.h"

namespace gv {

/// The game's look in one place: the material of every kind of thing on the course, so that
/// what is rideable, what is deadly and what can be picked up reads at a glance. Content asks
/// for a role by name ("style": "hazard") and may change single fields after.
///
/// - Rideable surfaces: cool off-white and slate blue panels with thin seams (course, ramps,
///   pipes, loops); rails bright polished steel.
/// - Deadly: warm red-orange with dark diagonal hazard stripes; never used for anything safe.
/// - Pickups: saturated gold, magenta and mint that glow by themselves and shine.
/// - The aimed rail: electric cyan, glowing, unmistakable against steel.
/// - Scenery: muted greens and sand, darker than the course so the course stays in front.
class VisualStyle {
 public:
  enum class Role {
    Course = 0,    ///< the course floor and blocks one can ride on
    CourseAccent,  ///< edges, kerbs and side walls of rideable pieces
    Ramp,
    Rail,
    RailAimed,   ///< "GrindHighlight" on the rail the skater will catch
    Hazard,      ///< obstacles: a crash on contact
    HazardTrim,  ///< dark parts of hazards (frames, wheels)
    Coin,
    Powerup,
    DailyItem,
    Water,
    Ground,  ///< beside the course
    Scenery,
    Shadow,     ///< projector colour of the skater's shadow
    AimCircle,  ///< projector colour of the rail-catch circle
  };

  static constexpr size_t kRoleCount = 15;

  static Material For(Role role);
  /// Every role with the name content writes for it ("style": "courseAccent").
  static const std::array<std::pair<std::string_view, Role>, kRoleCount>& Roles();
};

}  // namespace gv
