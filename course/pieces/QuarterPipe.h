#pragma once

#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"
#include "course/pieces/PieceBounds.h"

namespace gv {

/// A quarter pipe at the side of the course. Its node hangs under a reference node that marks the
/// foot of the curve (x: where the curve starts, y: the floor). The profile is a quarter circle of
/// radius `width` rising towards `direction`. width, height, quarterCircumference and quarterCollider
/// are derived from the piece's own volume when it is authored.
class QuarterPipe final : public ComponentOf<QuarterPipe> {
 public:
  static constexpr std::string_view kTypeName = "QuarterPipe";
  static const FieldTable<QuarterPipe>& Fields() {
    static const FieldTable<QuarterPipe> table{
        Field("direction", &QuarterPipe::direction, {"Left", "Right"}),
        Field("quarterCircumference", &QuarterPipe::quarterCircumference, kLengthRange),
        Field("width", &QuarterPipe::width, kLengthRange),
        Field("height", &QuarterPipe::height, kLengthRange),
        Field("quarterCollider", &QuarterPipe::quarterCollider),
    };
    return table;
  }
  enum class Direction { Left = 0, Right = 1 };  ///< Left rises towards -x, Right towards +x

  Direction direction = Direction::Right;
  float quarterCircumference = 0.0f;  ///< length of the curved surface, units
  float width = 0.0f;                 ///< horizontal extent of the volume = radius of the curve
  float height = 0.0f;                ///< vertical extent of the volume
  CompRef<BoxVolume> quarterCollider;

  Bounds bounds() const { return PieceBounds(*this, quarterCollider); }
};

}  // namespace gv
