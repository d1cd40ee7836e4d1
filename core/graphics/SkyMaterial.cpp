#include "core/graphics/SkyMaterial.h"

#include <cmath>

#include "core/math/MathUtil.h"

namespace gv {

Color SkyMaterial::ColorAt(const Vec3& direction) const {
  const float y = Clamp(direction.y, -1.0f, 1.0f);
  const float sharpness = horizonSharpness > 0.0f ? horizonSharpness : 1.0f;
  if (y >= 0.0f) return Lerp(horizonColor, zenithColor, std::pow(y, 1.0f / sharpness));
  return Lerp(horizonColor, groundColor, std::pow(-y, 1.0f / sharpness));
}

}  // namespace gv
