#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/graphics/Image.h"

namespace gv {

/// One character placed by TextLayout: a rectangle in pixels (origin at the line's start on the
/// baseline, y up) and its part of the atlas (u, v from the top left).
struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  float width = 0.0f;  ///< advance of the whole line, pixels
};

/// A TrueType font rendered once into an atlas image (white, coverage in alpha) for the Latin-1
/// characters, then laid out at any size by scaling.
class FontAtlas {
 public:
  /// The game's font: DejaVu Sans from the system's fonts.
  static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  /// Reads and bakes the font; on failure (missing or broken file) logs and stays unusable.
  bool Load(const std::string& path = kDefaultFontPath);
  bool IsLoaded() const { return !atlas_.Empty(); }

  const Image& Atlas() const { return atlas_; }
  /// Lays out one line of UTF-8 text at `pixelSize` (baseline to baseline).
  TextLayout Layout(std::string_view utf8, float pixelSize) const;

  /// Code points of a UTF-8 text; malformed bytes become U+FFFD.
  static std::vector<uint32_t> DecodeUtf8(std::string_view text);

 private:
  static constexpr int kFirst = 32;
  static constexpr int kCount = 224;  ///< up to U+00FF
  static constexpr float kBakeSize = 64.0f;

  struct Baked {
    float x0, y0, x1, y1;  ///< atlas pixels
    float xoff, yoff, advance;
  };
  Image atlas_;
  std::array<Baked, kCount> glyphs_{};
};

}  // namespace gv
