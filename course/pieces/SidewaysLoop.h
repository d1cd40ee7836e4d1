#pragma once

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"
#include "course/pieces/PieceBounds.h"

namespace gv {

/// A loop across the course. Carried as data; no ride uses it yet.
class SidewaysLoop final : public ComponentOf<SidewaysLoop> {
 public:
  static constexpr std::string_view kTypeName = "SidewaysLoop";
  static const FieldTable<SidewaysLoop>& Fields() {
    static const FieldTable<SidewaysLoop> table{
        Field("loopCollider", &SidewaysLoop::loopCollider),
        Field("circumference", &SidewaysLoop::circumference, kLengthRange),
    };
    return table;
  }

  CompRef<BoxVolume> loopCollider;  ///< authored; its height is the loop's diameter
  float circumference = 0.0f;       ///< length of one turn, derived: pi * the box's height

  Bounds bounds() const { return PieceBounds(*this, loopCollider); }
};

}  // namespace gv
