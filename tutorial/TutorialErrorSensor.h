#pragma once

#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// A mistake zone of the tutorial course. Its node's trigger volume carries the tag
/// "Tutorial_Error"; a skater touching it is put back at the restart point to try the step again.
class TutorialErrorSensor final : public ComponentOf<TutorialErrorSensor> {
 public:
  static constexpr std::string_view kTypeName = "TutorialErrorSensor";
  static const FieldTable<TutorialErrorSensor>& Fields() {
    static const FieldTable<TutorialErrorSensor> table{
        Field("resetOffset", &TutorialErrorSensor::resetOffset, kOffsetRange),
    };
    return table;
  }

  Vec3 resetOffset;  ///< the restart point, relative to the sensor's node, world units
};

}  // namespace gv
