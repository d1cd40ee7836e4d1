#pragma once

#include <vector>

#include "core/math/Bounds.h"
#include "core/math/Vec3.h"
#include "core/physics/BoxVolume.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"
#include "course/RunContext.h"

namespace gv {

/// A hazard that swings along a cosine, driven by the skater's distance or by time, and shoves the
/// skater sideways. It freezes while the skater stands still or has no energy.
class SineMovingObstacle final : public ComponentOf<SineMovingObstacle> {
 public:
  static constexpr std::string_view kTypeName = "SineMovingObstacle";
  static constexpr uint32_t kHooks = kHookStart | kHookFixedStep;
  static const FieldTable<SineMovingObstacle>& Fields() {
    static const FieldTable<SineMovingObstacle> table{
        Field("magnitudeVector", &SineMovingObstacle::magnitudeVector, kOffsetRange),
        Field("speed", &SineMovingObstacle::speed, kSignedSpeedRange),
        Field("distanceBased", &SineMovingObstacle::distanceBased),
        Field("playerOffset", &SineMovingObstacle::playerOffset, kOffsetRange),
        Field("stopOnArrival", &SineMovingObstacle::stopOnArrival),
        Field("fixRotation", &SineMovingObstacle::fixRotation),
        Field("movementCycleLength", &SineMovingObstacle::movementCycleLength, kLengthRange),
        Field("checkForPriorCollision", &SineMovingObstacle::checkForPriorCollision),
        Field("_c", &SineMovingObstacle::_c),
        Field("optionalColliders", &SineMovingObstacle::optionalColliders),
        Field("t", &SineMovingObstacle::t),
        Field("randomize", &SineMovingObstacle::randomize),
        Field("useCenter", &SineMovingObstacle::useCenter),
    };
    return table;
  }

  Vec3 magnitudeVector;          ///< amplitude per axis, local units
  float speed = 1.0f;            ///< phase (radians) per unit of progress
  bool distanceBased = false;    ///< phase from the distance progress, else from time
  float playerOffset = 0.0f;
  bool stopOnArrival = false;    ///< clamp the progress into one cycle
  bool fixRotation = false;      ///< with stopOnArrival, count the cycle from its end
  float movementCycleLength = 0.0f;  ///< progress over which one clamped cycle runs, units
  bool checkForPriorCollision = false;  ///< an overlap that existed before the step is not pushed by _c
  CompRef<BoxVolume> _c;         ///< main box; optional
  Bounds _cLastBounds;           ///< main box at the start of the step
  std::vector<CompRef<BoxVolume>> optionalColliders;  ///< push when _c's push is suppressed
  Vec3 startPosition;            ///< centre of the swing, local
  float t = 0.0f;                ///< time-driven phase, radians
  bool randomize = false;        ///< start at a random phase
  Vec3 lastPosition;
  Vec3 deltaPosition;
  bool useCenter = false;        ///< put the hazard at its parent's origin first

  void OnStart() override;
  void OnFixedStep() override;

 private:
  float Phase(const CourseSkater& skater);
  void Push(CourseSkater& skater) const;
};

}  // namespace gv
