#pragma once

#include <vector>

#include "core/scene/Component.h"
#include "core/templates/TemplateRef.h"

namespace gv {

/// Side scenery alternatives of a tile, kept for the designer; nothing happens at run time.
class EnvironmentSide final : public ComponentOf<EnvironmentSide> {
 public:
  static constexpr std::string_view kTypeName = "EnvironmentSide";
  std::vector<TemplateRef> sidePrefabs;
};

}  // namespace gv
