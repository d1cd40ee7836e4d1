#pragma once

#include "core/math/Bounds.h"
#include "core/math/Vec3.h"

namespace gv {

/// The curved-world bend that course shaders apply: a world point at z beyond `offsetZ` is
/// shifted by (curveX, curveY) times the square of that distance, so the course ahead drops
/// or turns away like the horizon of a small planet. Nothing at or before offsetZ moves. The
/// vertex shader computes exactly this (see render/Shaders.cpp); culling uses it to know where a
/// bent object really lands.
struct CurvedWorld {
  float curveX = 0.0f;   ///< sideways shift per squared unit of distance ("_Curve_X")
  float curveY = 0.0f;   ///< vertical shift per squared unit of distance ("_Curve_Y")
  float offsetZ = 0.0f;  ///< world z where the bend starts ("_Offset_Z")

  /// Reads the three shader globals.
  static CurvedWorld FromGlobals();

  bool IsFlat() const { return curveX == 0.0f && curveY == 0.0f; }
  Vec3 Bend(const Vec3& world) const;
  /// Box holding every point of `world` after bending.
  Bounds BendBounds(const Bounds& world) const;
};

}  // namespace gv
