#pragma once

#include "core/scene/Component.h"
#include "core/scene/Refs.h"

namespace gv {

/// Two facing quarter pipes. Carried as data (the designer's guide); the ride itself uses the
/// QuarterPipe pieces inside it.
class DoubleQuarterpipe final : public ComponentOf<DoubleQuarterpipe> {
 public:
  static constexpr std::string_view kTypeName = "DoubleQuarterpipe";
  enum class Direction { Left = 0, Right = 1 };

  NodeRef c1;           ///< centre of the entry curve
  NodeRef c2;           ///< centre of the exit curve
  float radius = 0.0f;  ///< of both curves, units
  Direction direction = Direction::Left;

  void VisitRefs(RefVisitor& visitor) override {
    visitor.Visit(c1);
    visitor.Visit(c2);
  }
};

}  // namespace gv
