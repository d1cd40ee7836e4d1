#pragma once

#include <string>

#include "core/math/Color.h"
#include "core/math/Vec2.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// Where the lines of a label sit in its rectangle.
enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

/// What is drawn behind the glyphs so a label reads over a busy 3D picture.
enum class TextEffect { None = 0, Shadow = 1, Outline = 2 };

/// A text label in its node's layout rectangle. Sizes are layout units from baseline to baseline;
/// glyphs are rendered at the physical pixel size the surface scales them to. Callers format
/// placeholders themselves and assign the finished text.
class UiText final : public ComponentOf<UiText> {
 public:
  static constexpr std::string_view kTypeName = "UiText";
  static const FieldTable<UiText>& Fields();  ///< see RegisterUiComponents

  std::string text;  ///< UTF-8
  float fontSize = 40.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;  ///< break lines at spaces to fit the width; false: one line per '\n'
  /// Shrinks (never grows past maxSize) until the text fits the rectangle, down to minSize; at
  /// minSize text that still does not fit is cut at the last whole line.
  bool bestFit = false;
  float minSize = 16.0f;
  float maxSize = 40.0f;
  float lineSpacing = 1.0f;  ///< multiple of the font size between baselines
  Color color = Color::White();
  TextEffect effect = TextEffect::None;
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vec2 effectDistance{2.0f, -2.0f};  ///< layout units; the outline uses its absolute values
};

}  // namespace gv
