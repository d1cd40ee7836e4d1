#pragma once

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// Turns its node steadily about z (a spinner, a shining ray).
class UIRotation final : public ComponentOf<UIRotation> {
 public:
  static constexpr std::string_view kTypeName = "UIRotation";
  static const FieldTable<UIRotation>& Fields();  ///< see RegisterFrameworkComponents
  static constexpr uint32_t kHooks = kHookFrame;

  float speed = 90.0f;  ///< degrees per second, counter-clockwise

  void Advance(float frameTime);
  void OnFrame() override;
};

}  // namespace gv
