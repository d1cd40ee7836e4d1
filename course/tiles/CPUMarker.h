#pragma once

#include <vector>

#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// A place on a tile where the run may put a rival.
class CPUMarker final : public ComponentOf<CPUMarker> {
 public:
  static constexpr std::string_view kTypeName = "CPUMarker";
  static const FieldTable<CPUMarker>& Fields() {
    static const FieldTable<CPUMarker> table{
        Field("potentialPoints", &CPUMarker::potentialPoints, kOffsetRange),
    };
    return table;
  }
  std::vector<Vec3> potentialPoints;  ///< candidate offsets from the marker's position, world units
};

}  // namespace gv
