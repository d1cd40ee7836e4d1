#pragma once

#include <string_view>

namespace gv {

class Node;

/// The looks of the course pieces (data/templates/course/pieces), each built from the piece's own
/// volumes and data: floors and walls as panelled slabs, ramps as wedges, rails as steel bars on
/// posts with a glowing "GrindHighlight", quarter pipes as curved sections, loops as rings,
/// crates, benches, barriers, cars, carts, sweepers, turnstiles, gates and drawbridges with some
/// detail, water that scrolls.
class PieceLooks {
 public:
  enum class Result {
    Dressed,
    Unknown,       ///< no look is made for a piece of that name
    PartsMissing,  ///< the piece lacks the volume or node its look is built from; nothing was added
  };
  /// Dresses the piece template of that name.
  static Result Dress(std::string_view templateName, Node& root);
};

}  // namespace gv
