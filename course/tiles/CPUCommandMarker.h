#pragma once

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// Authored hint for rivals (jump here, take a path); carried as data, no behaviour reads it yet.
class CPUCommandMarker final : public ComponentOf<CPUCommandMarker> {
 public:
  static constexpr std::string_view kTypeName = "CPUCommandMarker";
  static const FieldTable<CPUCommandMarker>& Fields() {
    static const FieldTable<CPUCommandMarker> table{
        Field("commandType", &CPUCommandMarker::type, {"Jump", "Path"}),
        Field("activateWidth", &CPUCommandMarker::activateWidth, kLengthRange),
        Field("activateLength", &CPUCommandMarker::activateLength, kLengthRange),
    };
    return table;
  }
  enum class Type { Jump = 0, Path = 1 };
  Type type = Type::Jump;
  float activateWidth = 0.0f;   ///< across the course, units
  float activateLength = 0.0f;  ///< along the course, units
};

}  // namespace gv
