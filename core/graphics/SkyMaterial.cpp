/*
 * Computes a sky gradient from the height of a direction and fills a sky from a small table of
 * named presets. The gradient has two halves that meet in the horizon colour.
 */
#include "core/graphics/SkyMaterial.h"

#include <cmath>

#include "core/math/MathUtil.h"

namespace gv {

Color SkyMaterial::ColorAt(const Vec3& direction) const {
  const float y = Clamp(direction.y, -1.0f, 1.0f);
  // A sharpness of zero or less would break the division below, so it falls back to 1, a plain
  // linear blend.
  const float sharpness = horizonSharpness > 0.0f ? horizonSharpness : 1.0f;
  // With sharpness 2.5 a height of 0.1 gives 0.1^0.4, about 0.4, so the blend is already 40% of
  // the way to the zenith colour.
  if (y >= 0.0f) return Lerp(horizonColor, zenithColor, std::pow(y, 1.0f / sharpness));
  return Lerp(horizonColor, groundColor, std::pow(-y, 1.0f / sharpness));
}

bool SkyMaterial::Named(std::string_view name, SkyMaterial& out) {
  struct Preset {
    std::string_view name;
    unsigned zenith, horizon, ground;
    float sharpness;
    unsigned sun;
    float sunSize;
  };
  static constexpr Preset kPresets[] = {
      {"sky_day", 0x3E7BD9, 0xCFE3F5, 0xCFE3F5, 2.2f, 0xFFF4D6, 3.2f},
      {"sky_sunset", 0x4A5FA8, 0xF6C6A0, 0xE8B79A, 2.6f, 0xFFE0A8, 4.0f},
      {"sky_dusk", 0x1E2452, 0xA05C7B, 0x6B4466, 2.0f, 0xFF9E6E, 3.0f},
      {"sky_overcast", 0x9AA7B5, 0xD5DAE0, 0xC8CDD3, 1.5f, 0xFFFFFF, 0.0f},
  };
  for (const Preset& p : kPresets) {
    if (p.name != name) continue;
    out.zenithColor = Color::FromHex(p.zenith);
    out.horizonColor = Color::FromHex(p.horizon);
    out.groundColor = Color::FromHex(p.ground);
    out.horizonSharpness = p.sharpness;
    out.sunColor = Color::FromHex(p.sun);
    out.sunSize = p.sunSize;
    return true;
  }
  return false;
}

}  // namespace gv
