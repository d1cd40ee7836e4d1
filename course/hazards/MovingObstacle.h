#pragma once

#include "core/math/Vec3.h"
#include "core/physics/BoxVolume.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// A hazard that slides in from the side as the skater approaches and reaches its resting place
/// (its parent's origin) when the skater is at the parent's z + playerOffset.
class MovingObstacle final : public ComponentOf<MovingObstacle> {
 public:
  static constexpr std::string_view kTypeName = "MovingObstacle";
  static constexpr uint32_t kHooks = kHookStart | kHookFixedStep;
  static const FieldTable<MovingObstacle>& Fields() {
    static const FieldTable<MovingObstacle> table{
        Field("movementVector", &MovingObstacle::movementVector, kOffsetRange),
        Field("playerOffset", &MovingObstacle::playerOffset, kOffsetRange),
        Field("stopOnArrival", &MovingObstacle::stopOnArrival),
        Field("continueAfterPlayerStop", &MovingObstacle::continueAfterPlayerStop),
        Field("_c", &MovingObstacle::_c),
    };
    return table;
  }

  Vec3 movementVector;          ///< offset from the resting place per unit of distance progress
  float playerOffset = 0.0f;    ///< shifts the point of arrival along z, units
  bool stopOnArrival = false;   ///< hold the resting place once the progress reaches 0
  bool continueAfterPlayerStop = false;  ///< glide on at the last velocity after the skater lost
  CompRef<BoxVolume> _c;        ///< box that shoves the skater sideways; optional
  Vec3 startPosition;           ///< resting place, local (zero)
  Vec3 lastPosition;            ///< world, end of the previous step
  Vec3 deltaPosition;           ///< world displacement of this step
  Vec3 maxRecoredVelocity;      ///< local units per second of the last step before the skater lost
  Vec3 lastLocalPosition;

  void OnStart() override;
  void OnFixedStep() override;
};

}  // namespace gv
