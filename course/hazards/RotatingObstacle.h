#pragma once

#include "core/math/Quat.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Node.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// A hazard that turns, by the skater's distance or by time (scaled by the run's time scale).
class RotatingObstacle final : public ComponentOf<RotatingObstacle> {
 public:
  static constexpr std::string_view kTypeName = "RotatingObstacle";
  static constexpr uint32_t kHooks = kHookStart | kHookFrame;
  static const FieldTable<RotatingObstacle>& Fields() {
    static const FieldTable<RotatingObstacle> table{
        Field("rotationVector", &RotatingObstacle::rotationVector, kAngleRange),
        Field("distanceBased", &RotatingObstacle::distanceBased),
        Field("continueAfterPlayerStop", &RotatingObstacle::continueAfterPlayerStop),
        Field("playerOffset", &RotatingObstacle::playerOffset, kOffsetRange),
        Field("stopOnArrival", &RotatingObstacle::stopOnArrival),
        Field("fixRotation", &RotatingObstacle::fixRotation),
        Field("rotationLength", &RotatingObstacle::rotationLength, kLengthRange),
        Field("maxRecordedRotation", &RotatingObstacle::maxRecordedRotation),
    };
    return table;
  }

  Vec3 rotationVector;          ///< degrees per unit of progress about x, y, z
  bool distanceBased = false;
  bool continueAfterPlayerStop = false;  ///< carried; the turn always follows the formula
  float playerOffset = 0.0f;
  bool stopOnArrival = false;   ///< clamp the progress into rotationLength
  bool fixRotation = false;     ///< with stopOnArrival, count from the end of the range
  float rotationLength = 0.0f;  ///< range of progress over which the clamped turn runs
  Quat startRotation;           ///< local rotation at start
  float t = 0.0f;               ///< seconds of scaled time
  Vec3 maxRecordedRotation;     ///< carried, not read

  void OnStart() override { startRotation = GetNode().LocalRotation(); }
  void OnFrame() override;
};

}  // namespace gv
