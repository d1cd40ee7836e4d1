#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/graphics/FontAtlas.h"

namespace gv {

class UiText;

/// A label laid out in its rectangle: the glyphs in pixels from the rectangle's lower left, the
/// pixel size chosen, and the lines it broke into.
struct UiTextBlock {
  float pixelSize = 0.0f;
  std::vector<std::string> lines;
  std::vector<float> lineWidths;  ///< pixels
  std::vector<GlyphQuad> quads;
  bool fits = true;  ///< every line fits the width and all lines fit the height
};

/// Wraps, fits and places a label's text on top of the font's one-line layout. Sizes are in
/// physical pixels, so glyphs are rendered at the size they are shown.
class UiTextLayout {
 public:
  /// Lays out `text` in a box of width x height pixels; `pixelsPerUnit` turns the label's layout
  /// units into pixels. `textScale` (1 or more) enlarges the label for players who read better
  /// with bigger text, as far as the box allows: a best-fit label may grow to its largest size
  /// times the scale, a fixed-size one to its size times the scale but never below its own size,
  /// so a label that fitted before still fits.
  static UiTextBlock Build(const FontAtlas& font, const UiText& text, float width, float height, float pixelsPerUnit,
                           float textScale = 1.0f);

  /// The lines `text` breaks into at `pixelSize` within `width` pixels: at spaces when wrapping
  /// (a word wider than the width gets a line of its own), always at '\n'.
  static std::vector<std::string> BreakLines(const FontAtlas& font, std::string_view text, float pixelSize, float width,
                                             bool wrap);

 private:
  /// The largest whole pixel size from `largest` down to `smallest` at which the text fits;
  /// none when no size does.
  static std::optional<float> LargestFitting(const FontAtlas& font, const UiText& text, float largest, float smallest, float width,
                              float height);
  static bool Fits(const FontAtlas& font, const std::vector<std::string>& lines, float pixelSize, float lineSpacing,
                   float width, float height);
};

}  // namespace gv
