#pragma once

#include <string>

#include "core/scene/Component.h"

namespace gv {

/// Marks a template node whose drawers the course dresser made, naming the look it was given
/// ("course/pieces/rail", "tile scenery", "volume"). The dresser leaves marked pieces alone, so a
/// piece copied into a tile keeps the look its own template was dressed with, made once.
class CourseDressing final : public ComponentOf<CourseDressing> {
 public:
  static constexpr std::string_view kTypeName = "CourseDressing";

  CourseDressing() = default;
  CourseDressing(std::string inLook, bool inCoversSubtree) : look(std::move(inLook)), coversSubtree(inCoversSubtree) {}

  std::string look;  ///< which look dressed the node; for the development log and tests
  /// The look stands for everything below the node (a piece); otherwise only for the node's own
  /// drawers (the scenery on a tile root), and volumes below it are still dressed one by one.
  bool coversSubtree = true;
};

}  // namespace gv
