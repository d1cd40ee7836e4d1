#pragma once

#include <string_view>

namespace gv {

class Node;

/// What stands beside a tile, outside its walls: ground, two rows of houses with windows and
/// roofs (the far row taller, a skyline), trees and street lamps. The layout follows from the
/// tile template's name and length alone, so every copy of a tile and every run shows the same
/// street; it is merged into a few meshes on the tile's root, one drawer per material.
class TileScenery {
 public:
  /// Dresses a tile template (its root carries the EnvironmentTile) whose pieces are dressed
  /// already: the street starts beyond the widest of them. A tile a run starts on also gets a
  /// start gantry with a chequered banner over the ride.
  static void Dress(std::string_view templateName, Node& root, float length, bool startsARun);
};

}  // namespace gv
