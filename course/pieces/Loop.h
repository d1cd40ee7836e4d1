#pragma once

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"
#include "course/pieces/PieceBounds.h"

namespace gv {

/// A loop along the course; the skater goes round it at its forward speed.
class Loop final : public ComponentOf<Loop> {
 public:
  static constexpr std::string_view kTypeName = "Loop";
  static const FieldTable<Loop>& Fields() {
    static const FieldTable<Loop> table{
        Field("loopCollider", &Loop::loopCollider),
        Field("circumference", &Loop::circumference, kLengthRange),
    };
    return table;
  }

  CompRef<BoxVolume> loopCollider;  ///< authored; its height is the loop's diameter
  float circumference = 0.0f;       ///< length of one turn, derived: pi * the box's height

  Bounds bounds() const { return PieceBounds(*this, loopCollider); }
};

}  // namespace gv
