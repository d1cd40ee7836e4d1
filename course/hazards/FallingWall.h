#pragma once

#include "core/math/Vec3.h"
#include "core/physics/BoxVolume.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// A wall that tips over about x (top towards +z) during the 5 units of the skater's travel after
/// the parent's z + playerOffset, and keeps its angle once the skater has lost.
class FallingWall final : public ComponentOf<FallingWall> {
 public:
  static constexpr std::string_view kTypeName = "FallingWall";
  static constexpr uint32_t kHooks = kHookFixedStep;
  static const FieldTable<FallingWall>& Fields() {
    static const FieldTable<FallingWall> table{
        Field("playerOffset", &FallingWall::playerOffset, kOffsetRange),
        Field("movementVector", &FallingWall::movementVector),
        Field("stopOnArrival", &FallingWall::stopOnArrival),
        Field("continueAfterPlayerStop", &FallingWall::continueAfterPlayerStop),
        Field("_c", &FallingWall::_c),
    };
    return table;
  }
  static constexpr float kFallDistance = 5.0f;  ///< skater travel from upright to flat, units

  float playerOffset = 0.0f;
  // Carried like a MovingObstacle's fields; they do not drive the wall.
  Vec3 movementVector;
  bool stopOnArrival = false;
  bool continueAfterPlayerStop = false;
  CompRef<BoxVolume> _c;
  Vec3 startPosition;
  Vec3 lastPosition;
  Vec3 deltaPosition;
  Vec3 maxRecoredVelocity;
  Vec3 lastLocalPosition;

  /// Tilt in degrees for a distance progress: 0 while >= 0, 90 from -5 on.
  static float TiltDegrees(float distance);

  void OnFixedStep() override;
};

}  // namespace gv
