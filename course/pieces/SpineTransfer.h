#pragma once

#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// A spine: two ramps back to back. Carried as data; the ramps are ridden as ramps.
class SpineTransfer final : public ComponentOf<SpineTransfer> {
 public:
  static constexpr std::string_view kTypeName = "SpineTransfer";
  static const FieldTable<SpineTransfer>& Fields() {
    static const FieldTable<SpineTransfer> table{
        Field("c1", &SpineTransfer::c1),
        Field("c2", &SpineTransfer::c2),
        Field("radius", &SpineTransfer::radius, kLengthRange),
    };
    return table;
  }

  NodeRef c1;           ///< centre of the near curve
  NodeRef c2;           ///< centre of the far curve
  float radius = 0.0f;  ///< of both curves, units
};

}  // namespace gv
