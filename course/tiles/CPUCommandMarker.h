#pragma once

#include "core/scene/Component.h"

namespace gv {

/// Authored hint for rivals (jump here, take a path); carried as data, no behaviour reads it yet.
class CPUCommandMarker final : public ComponentOf<CPUCommandMarker> {
 public:
  static constexpr std::string_view kTypeName = "CPUCommandMarker";
  enum class Type { Jump = 0, Path = 1 };
  Type type = Type::Jump;
  float activateWidth = 0.0f;   ///< across the course, units
  float activateLength = 0.0f;  ///< along the course, units
};

}  // namespace gv
