#pragma once

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// Clips the drawing and the pointer of its node's descendants to its layout rectangle (its
/// axis-aligned screen bounds), as scrolling lists need.
class UiMask final : public ComponentOf<UiMask> {
 public:
  static constexpr std::string_view kTypeName = "UiMask";
  static const FieldTable<UiMask>& Fields();  ///< see RegisterUiComponents
  bool showMaskGraphic = true;  ///< draw the node's own image too
};

}  // namespace gv
