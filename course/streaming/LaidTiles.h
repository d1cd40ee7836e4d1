#pragma once

#include <vector>

#include "core/math/Vec3.h"
#include "core/scene/Refs.h"

namespace gv {

class EnvironmentTile;
class Scene;

/// The scene shift of a laid course: every live tile moves by amount, a tile whose far end is
/// wholly behind minZ is destroyed, and references to tiles destroyed elsewhere are dropped.
/// The main course and the tutorial's course both ride on it.
void ShiftLaidTiles(Scene& scene, std::vector<CompRef<EnvironmentTile>>& tiles, const Vec3& amount, float minZ);

}  // namespace gv
