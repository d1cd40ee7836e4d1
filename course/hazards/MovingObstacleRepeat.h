#pragma once

#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// A hazard that shuttles between its start and start + targetOffset on a timer, resting `delay`
/// seconds at each end. It ignores the skater and the run's time scale.
class MovingObstacleRepeat final : public ComponentOf<MovingObstacleRepeat> {
 public:
  static constexpr std::string_view kTypeName = "MovingObstacleRepeat";
  static constexpr uint32_t kHooks = kHookStart | kHookFixedStep;
  static const FieldTable<MovingObstacleRepeat>& Fields() {
    static const FieldTable<MovingObstacleRepeat> table{
        Field("targetOffset", &MovingObstacleRepeat::targetOffset, kOffsetRange),
        Field("repeatInterval", &MovingObstacleRepeat::repeatInterval, kDurationRange),
        Field("delay", &MovingObstacleRepeat::delay, kDurationRange),
    };
    return table;
  }

  Vec3 startPosition;           ///< local (zero)
  Vec3 targetOffset;            ///< other end of the path, local
  float repeatInterval = 1.0f;  ///< seconds per leg; 0 jumps straight to the leg's end
  float delay = 0.0f;           ///< seconds of rest at the end of a leg
  float t = 0.0f;               ///< seconds into the leg
  float t2 = 0.0f;              ///< seconds resting
  bool isReturning = true;      ///< true: from startPosition towards the target, false: back

  void OnStart() override;
  void OnFixedStep() override;
};

}  // namespace gv
