#pragma once

#include <string_view>

#include "core/math/Color.h"
#include "core/math/Vec3.h"

namespace gv {

/// A gradient sky: the colour of every direction, from straight down through the horizon to
/// straight up, with a soft sun disc. Used for the sky box, the sky's ambient light and the
/// reflections of shiny surfaces.
struct SkyMaterial {
  Color zenithColor{0.22f, 0.45f, 0.86f, 1.0f};   ///< straight up
  Color horizonColor{0.72f, 0.85f, 0.96f, 1.0f};  ///< at the horizon
  Color groundColor{0.36f, 0.40f, 0.46f, 1.0f};   ///< straight down (below the course)
  float horizonSharpness = 2.5f;                  ///< > 0; larger keeps the horizon colour in a thinner band
  Color sunColor{1.0f, 0.95f, 0.80f, 1.0f};
  float sunSize = 4.0f;  ///< angular radius of the sun disc in degrees; 0 hides it

  /// The colour seen along a unit direction (sun excluded), as the sky shader computes it.
  Color ColorAt(const Vec3& direction) const;

  /// The game's skies by name, for content that names one: "sky_day", "sky_sunset", "sky_dusk",
  /// "sky_overcast". False for any other name (out is left as it was).
  static bool Named(std::string_view name, SkyMaterial& out);

  bool operator==(const SkyMaterial&) const = default;
};

}  // namespace gv
