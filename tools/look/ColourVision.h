#pragma once

#include "core/graphics/Image.h"
#include "core/math/Color.h"

namespace gv {

/// How a picture looks to a player with one of the colour vision deficiencies: the two common
/// red-green ones and the rarer blue-yellow one, in their full (dichromat) forms after Machado,
/// Oliveira and Fernandes (2009), applied to linear light. Used to check that hazards and pickups
/// stay apart for every player.
class ColourVision {
 public:
  enum class Kind {
    Protanopia = 0,    ///< no long-wave (red) cones
    Deuteranopia = 1,  ///< no medium-wave (green) cones
    Tritanopia = 2,    ///< no short-wave (blue) cones
  };

  /// One sRGB colour as seen with `kind`; alpha is kept.
  static Color Simulate(const Color& srgb, Kind kind);
  static Image Simulate(const Image& picture, Kind kind);
};

}  // namespace gv
