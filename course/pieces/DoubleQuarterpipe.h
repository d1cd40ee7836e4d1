#pragma once

#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// Two facing quarter pipes. Carried as data (the designer's guide); the ride itself uses the
/// QuarterPipe pieces inside it.
class DoubleQuarterpipe final : public ComponentOf<DoubleQuarterpipe> {
 public:
  static constexpr std::string_view kTypeName = "DoubleQuarterpipe";
  static const FieldTable<DoubleQuarterpipe>& Fields() {
    static const FieldTable<DoubleQuarterpipe> table{
        Field("c1", &DoubleQuarterpipe::c1),
        Field("c2", &DoubleQuarterpipe::c2),
        Field("radius", &DoubleQuarterpipe::radius, kLengthRange),
        Field("direction", &DoubleQuarterpipe::direction, {"Left", "Right"}),
    };
    return table;
  }
  enum class Direction { Left = 0, Right = 1 };

  NodeRef c1;           ///< centre of the entry curve
  NodeRef c2;           ///< centre of the exit curve
  float radius = 0.0f;  ///< of both curves, units
  Direction direction = Direction::Left;
};

}  // namespace gv
