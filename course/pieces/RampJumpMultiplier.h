#pragma once

#include "core/scene/Component.h"

namespace gv {

/// How strongly a ramp throws the skater; no rule reads it yet.
class RampJumpMultiplier final : public ComponentOf<RampJumpMultiplier> {
 public:
  static constexpr std::string_view kTypeName = "RampJumpMultiplier";
  float multiplier = 1.0f;
};

}  // namespace gv
