#pragma once

#include <string_view>

namespace gv {

class Node;

/// The looks of the pickups (data/templates/course/pickups): gold coins as spinning discs, the
/// super coin with a halo, the five powerups as glowing icons in a magenta ring, and the six food
/// items of the daily challenge in their own colours inside a mint ring. Every look goes on the
/// pickup's "Art" node, so it spins and bobs with it and the pickup's node chain is unchanged.
class PickupLooks {
 public:
  /// Dresses the pickup template of that name; false when no look is known for it.
  static bool Dress(std::string_view templateName, Node& root);
};

}  // namespace gv
