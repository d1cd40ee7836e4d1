#pragma once

#include "core/graphics/Material.h"

namespace gv {

/// The materials the course is dressed with, built on the game's visual style (VisualStyle):
/// each is a role made concrete for the parts of a piece. Parts that share a material share a
/// mesh, and vertex tints vary them within it.
class CoursePalette {
 public:
  /// The orange of obstacles one may land on (crates, benches): the tint of HazardPaint for them.
  /// A deep red-orange, well darker than the coins' gold: to a player without red or green cones
  /// both are yellowish, and only the difference in brightness keeps a crate from reading as gold.
  static constexpr Color kObstacleOrange{0.9f, 0.36f, 0.13f, 1.0f};

  /// The riding surface: the course surface texture the run chose ("CourseSurface", a global
  /// texture), box-mapped so one slab repeat is 8 units however a floor is stretched.
  static Material Surface();
  /// Walls and platform bodies one rides: slate-blue panels, box-mapped.
  static Material Wall();
  /// Light copings, edges and painted lines: plain, tinted per part.
  static Material Trim();
  /// Ramps, pipes and loops: cornflower-blue panels.
  static Material Ramp();
  /// Grind rails and metal lips: polished steel mirroring the sky.
  static Material Steel();
  /// The aimed rail's glow.
  static Material RailGlow();
  /// Its faint lane on the floor under the rail, drawn over the course.
  static Material RailGlowLane();
  /// Faces that crash the skater: hazard stripes, box-mapped so the bands keep their width.
  static Material HazardStripes();
  /// Painted bodies of obstacles and moving hazards (cars, carts, crates): plain, tinted per part.
  static Material HazardPaint();
  /// Frames, wheels, posts and hubs: near-black (tints only lighten it toward their own hue).
  static Material Dark();
  /// Car windows: dark blue that mirrors the sky.
  static Material Glass();
  /// Lamps, head and tail lights: glowing in their tint.
  static Material Lights();
  static Material Water();
  /// Beside the course: trunks, leaves, rocks, roofs; plain and tinted per part.
  static Material Scenery();
  /// House walls with windows: a window every 3 units across and up.
  static Material Facade();
  static Material Ground();
};

}  // namespace gv
