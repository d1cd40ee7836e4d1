#pragma once

#include <vector>

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// Alternative lines across the course that rivals follow from here on.
class CPUCheckpoint final : public ComponentOf<CPUCheckpoint> {
 public:
  static constexpr std::string_view kTypeName = "CPUCheckpoint";
  static const FieldTable<CPUCheckpoint>& Fields() {
    static const FieldTable<CPUCheckpoint> table{
        Field("paths", &CPUCheckpoint::paths, kOffsetRange),
        Field("length", &CPUCheckpoint::length, kLengthRange),
    };
    return table;
  }
  std::vector<float> paths;  ///< target x of each alternative line, course units
  float length = 0.0f;       ///< how far along z from the checkpoint the paths apply
};

}  // namespace gv
