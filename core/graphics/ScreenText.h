#pragma once

#include <string>

#include "core/math/Color.h"
#include "core/math/Vec2.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

/// A line of text drawn over the 3D picture, placed relative to the screen so it follows the
/// window's size. Sizes are given for a 1170-pixel-high portrait screen and scaled to the real
/// height. Drawn after every camera, in scene order.
class ScreenText final : public ComponentOf<ScreenText> {
 public:
  static constexpr std::string_view kTypeName = "ScreenText";
  static const FieldTable<ScreenText>& Fields();  ///< see RegisterGraphicsComponents

  std::string text;         ///< UTF-8; characters outside Latin-1 show as '?'
  Vec2 anchor{0.5f, 0.5f};  ///< point of the screen, 0 ... 1 from the lower left
  Vec2 offset{0.0f, 0.0f};  ///< reference pixels from the anchor (y up)
  float fontSize = 48.0f;   ///< reference pixels from baseline to baseline
  TextAlignment alignment = TextAlignment::Center;
  Color color = Color::White();
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.45f};  ///< drop shadow for legibility over a bright sky; alpha 0 hides it
  bool visible = true;

  bool IsDrawn() const { return visible && !text.empty() && IsActiveAndEnabled(); }
};

}  // namespace gv
