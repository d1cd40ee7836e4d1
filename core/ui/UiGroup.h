#pragma once

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// Fades a node and everything under it together: their pictures and labels draw with their
/// alpha times `alpha` (times any group above).
class UiGroup final : public ComponentOf<UiGroup> {
 public:
  static constexpr std::string_view kTypeName = "UiGroup";
  static const FieldTable<UiGroup>& Fields();  ///< see RegisterUiComponents
  float alpha = 1.0f;  ///< 0 ... 1
};

}  // namespace gv
