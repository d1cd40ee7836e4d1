#pragma once

#include <vector>

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TemplateRef.h"

namespace gv {

/// Side scenery alternatives of a tile, kept for the designer; nothing happens at run time.
class EnvironmentSide final : public ComponentOf<EnvironmentSide> {
 public:
  static constexpr std::string_view kTypeName = "EnvironmentSide";
  static const FieldTable<EnvironmentSide>& Fields() {
    static const FieldTable<EnvironmentSide> table{
        Field("sidePrefabs", &EnvironmentSide::sidePrefabs),
    };
    return table;
  }
  std::vector<TemplateRef> sidePrefabs;
};

}  // namespace gv
