#pragma once

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// How high a ramp throws the skater: the factor on the height of a jump from it (1: a plain ramp).
class RampJumpMultiplier final : public ComponentOf<RampJumpMultiplier> {
 public:
  static constexpr std::string_view kTypeName = "RampJumpMultiplier";
  static const FieldTable<RampJumpMultiplier>& Fields() {
    static const FieldTable<RampJumpMultiplier> table{
        Field("multiplier", &RampJumpMultiplier::multiplier, kFactorRange),
    };
    return table;
  }
  float multiplier = 1.0f;
};

}  // namespace gv
