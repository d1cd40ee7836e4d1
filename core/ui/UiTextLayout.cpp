#include "core/ui/UiTextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/text/SplitText.h"
#include "core/ui/UiText.h"

namespace gv {

namespace {

/// How far below the top of a line its baseline lies, as a part of the font size (the font's
/// ascent; the rest of the size is its descent).
constexpr float kAscent = 0.76f;

float BlockHeight(size_t lines, float pixelSize, float lineSpacing) {
  return lines == 0 ? 0.0f : pixelSize + static_cast<float>(lines - 1) * pixelSize * lineSpacing;
}

float HorizontalPart(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float VerticalPart(TextAnchor a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace

std::vector<std::string> UiTextLayout::BreakLines(const FontAtlas& font, std::string_view text, float pixelSize,
                                                  float width, bool wrap) {
  std::vector<std::string> lines;
  for (std::string_view paragraph : SplitText(text, '\n')) {
    if (!wrap) {
      lines.emplace_back(paragraph);
      continue;
    }
    std::string line;
    for (std::string_view word : SplitText(paragraph, ' ')) {
      if (word.empty()) continue;
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (!line.empty() && font.Layout(candidate, pixelSize).width > width) {
        lines.push_back(std::move(line));
        line = std::string(word);
      } else {
        line = std::move(candidate);
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

bool UiTextLayout::Fits(const FontAtlas& font, const std::vector<std::string>& lines, float pixelSize,
                        float lineSpacing, float width, float height) {
  if (BlockHeight(lines.size(), pixelSize, lineSpacing) > height) return false;
  return std::all_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return font.Layout(line, pixelSize).width <= width; });
}

std::optional<float> UiTextLayout::LargestFitting(const FontAtlas& font, const UiText& text, float largest,
                                                  float smallest, float width, float height) {
  const float spacing = std::max(text.lineSpacing, 0.1f);
  for (float size = largest; size >= smallest; size -= 1.0f) {
    if (Fits(font, BreakLines(font, text.text, size, width, text.wrap), size, spacing, width, height)) return size;
  }
  return std::nullopt;
}

UiTextBlock UiTextLayout::Build(const FontAtlas& font, const UiText& text, float width, float height,
                                float pixelsPerUnit, float textScale) {
  UiTextBlock block;
  const float spacing = std::max(text.lineSpacing, 0.1f);
  const float scale = std::max(textScale, 1.0f);
  if (text.bestFit) {
    // Whole pixel sizes from the largest down: the first that fits is the one shown.
    const float largest = std::floor(std::max(text.maxSize, text.minSize) * scale * pixelsPerUnit);
    const float smallest = std::max(std::floor(std::min(text.maxSize, text.minSize) * pixelsPerUnit), 1.0f);
    block.pixelSize = LargestFitting(font, text, largest, smallest, width, height).value_or(smallest);
  } else {
    // Larger text grows only into room the label has; where none is, it keeps its own size.
    const float own = std::max(text.fontSize * pixelsPerUnit, 1.0f);
    const float grown = std::floor(own * scale);
    block.pixelSize = LargestFitting(font, text, grown, std::floor(own) + 1.0f, width, height).value_or(own);
  }
  block.lines = BreakLines(font, text.text, block.pixelSize, width, text.wrap);
  block.fits = Fits(font, block.lines, block.pixelSize, spacing, width, height);
  if (text.bestFit) {
    // At the smallest size, what still does not fit is cut at the last whole line that does.
    while (!block.lines.empty() && BlockHeight(block.lines.size(), block.pixelSize, spacing) > height) {
      block.lines.pop_back();
    }
  }

  const float lineHeight = block.pixelSize * spacing;
  const float blockHeight = BlockHeight(block.lines.size(), block.pixelSize, spacing);
  const float top = height - (height - blockHeight) * (1.0f - VerticalPart(text.alignment));
  float baseline = top - block.pixelSize * kAscent;
  for (const std::string& line : block.lines) {
    TextLayout laid = font.Layout(line, block.pixelSize);
    // Lines cut to the width by best fit would overhang; a long word wraps onto its own line
    // and is squeezed to the width instead of running outside the rectangle.
    const float squeeze = text.bestFit && laid.width > width && laid.width > 0.0f ? width / laid.width : 1.0f;
    const float shownWidth = laid.width * squeeze;
    const float x = (width - shownWidth) * HorizontalPart(text.alignment);
    for (GlyphQuad q : laid.quads) {
      q.x0 = x + q.x0 * squeeze;
      q.x1 = x + q.x1 * squeeze;
      q.y0 += baseline;
      q.y1 += baseline;
      block.quads.push_back(q);
    }
    block.lineWidths.push_back(shownWidth);
    baseline -= lineHeight;
  }
  return block;
}

}  // namespace gv
