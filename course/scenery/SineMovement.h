#pragma once

#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// Bobs the node along a sine around its start position.
class SineMovement final : public ComponentOf<SineMovement> {
 public:
  static constexpr std::string_view kTypeName = "SineMovement";
  static constexpr uint32_t kHooks = kHookStart | kHookFrame;
  static const FieldTable<SineMovement>& Fields() {
    static const FieldTable<SineMovement> table{
        Field("movement", &SineMovement::movement, kOffsetRange),
        Field("t", &SineMovement::t),
        Field("speed", &SineMovement::speed, kSignedSpeedRange),
        Field("randomize", &SineMovement::randomize),
        Field("abs", &SineMovement::abs),
        Field("invert", &SineMovement::invert),
    };
    return table;
  }

  Vec3 movement;        ///< amplitude per axis, local units
  float t = 0.0f;       ///< phase, radians
  float speed = 1.0f;   ///< radians per second
  Vec3 startPosition;   ///< local position at start
  bool randomize = true;  ///< start at a random phase
  bool abs = false;     ///< bounce (each component's absolute value)
  bool invert = false;  ///< move the other way

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace gv
