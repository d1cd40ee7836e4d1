#include "core/graphics/CurvedWorld.h"

#include <algorithm>

#include "core/graphics/ShaderGlobals.h"

namespace gv {

CurvedWorld CurvedWorld::FromGlobals() {
  const ShaderGlobals& globals = ShaderGlobals::Shared();
  return {globals.GetFloat(ShaderGlobals::kCurveX), globals.GetFloat(ShaderGlobals::kCurveY),
          globals.GetFloat(ShaderGlobals::kOffsetZ)};
}

Vec3 CurvedWorld::Bend(const Vec3& world) const {
  const float d = std::max(world.z - offsetZ, 0.0f);
  const float d2 = d * d;
  return {world.x + curveX * d2, world.y + curveY * d2, world.z};
}

Bounds CurvedWorld::BendBounds(const Bounds& world) const {
  if (IsFlat()) return world;
  // The shift grows monotonically with z, so its extremes over the box sit at the box's nearest
  // and farthest z (the nearest clamped to the start of the bend).
  const Vec3 lo = world.Min(), hi = world.Max();
  const float dNear = std::max(lo.z - offsetZ, 0.0f);
  const float dFar = std::max(hi.z - offsetZ, 0.0f);
  const float sNear = dNear * dNear, sFar = dFar * dFar;
  const float x0 = std::min(curveX * sNear, curveX * sFar), x1 = std::max(curveX * sNear, curveX * sFar);
  const float y0 = std::min(curveY * sNear, curveY * sFar), y1 = std::max(curveY * sNear, curveY * sFar);
  return Bounds::FromMinMax({lo.x + x0, lo.y + y0, lo.z}, {hi.x + x1, hi.y + y1, hi.z});
}

}  // namespace gv
