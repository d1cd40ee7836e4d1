#pragma once

#include <string_view>

#include "core/graphics/Image.h"

namespace gv {

/// Patterns made in code, so the game's look needs no image files. All are white or grey, to be
/// tinted by the material or projector colour:
/// - "hazard_stripes": diagonal light and dark bands (deadly obstacles)
/// - "deck": panels with thin seams (rideable surfaces)
/// - "grid": a tile grid (ground and scenery)
/// - "checker": two greys
/// - "soft_circle": a round spot fading out (particles)
/// - "spark": a bright core with a short glow (sparks, glints)
/// - "shadow_blob": a soft round shadow
/// - "aim_ring": a ring with a faint fill (the rail-catch aim circle)
/// - "course_asphalt", "course_asphalt_worn", "course_concrete", "course_painted": the course
///   surfaces a run picks from, one 8-unit slab per repeat
/// - "facade": a storey of wall with one window per repeat (buildings)
/// - "ripples": soft wave crests (water)
/// - "flag_checks": black and white squares, four by four (the start line's banner)
class BuiltinTextures {
 public:
  /// Fills `out` with the named pattern; false for a name that is not built in.
  static bool Generate(std::string_view name, Image& out);
};

}  // namespace gv
