#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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

/// How big the glyph cache may grow.
struct FontCacheSettings {
  int initialSide = 512;  ///< pixels; the atlas starts as a square this wide
  int maxSide = 2048;     ///< pixels; the atlas doubles up to this, then is cleared and refilled
};

/// Text in the game's fonts, rendered at the pixel size it is drawn at so it stays sharp on a
/// 390 × 844 phone and on a 1170 × 2532 one alike.
///
/// Several TrueType faces form one font: each character comes from the first face that has it
/// (DejaVu Sans Bold for Latin and Cyrillic, NanumSquare Bold for Hangul), and a character no face
/// has is drawn as the replacement glyph. Glyphs are rendered on first use into one atlas image
/// (white, coverage in alpha), per whole pixel size (text above 256 px is scaled up from 256 px
/// glyphs). The atlas grows and, once at its largest, is cleared and refilled with what is asked
/// next, so its memory stays bounded.
///
/// Drawing code checks two counters: Generation() changes whenever the atlas's pixels change (the
/// texture needs uploading again); PlacementEpoch() changes when glyphs already handed out moved
/// (the atlas grew or was cleared), so quads laid out before then must be laid out again.
class FontAtlas {
 public:
  /// The game's faces, in fallback order.
  static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr const char* kHangulFontPath = "/usr/share/fonts/truetype/nanum/NanumSquareB.ttf";
  static std::vector<std::string> DefaultFontPaths() { return {kDefaultFontPath, kHangulFontPath}; }

  explicit FontAtlas(FontCacheSettings settings = {});
  ~FontAtlas();
  FontAtlas(FontAtlas&&) noexcept;
  FontAtlas& operator=(FontAtlas&&) noexcept;
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  /// Reads the faces in fallback order. The first one must read (else a log line, and the font
  /// stays unusable); a later one that cannot be read is logged and left out.
  bool Load(const std::vector<std::string>& paths = DefaultFontPaths());
  /// Reads one face on its own.
  bool Load(const std::string& path);
  bool IsLoaded() const { return !faces_.empty(); }

  /// The glyph cache; it fills as text is laid out.
  const Image& Atlas() const { return atlas_; }
  uint64_t Generation() const { return generation_; }
  uint64_t PlacementEpoch() const { return epoch_; }

  /// Lays out one line of UTF-8 text at `pixelSize` (baseline to baseline), rendering glyphs that
  /// are not cached yet at that size.
  TextLayout Layout(std::string_view utf8, float pixelSize) const;
  /// True when one of the faces has a glyph of its own for the code point.
  bool Covers(uint32_t code) const;

  /// Code points of a UTF-8 text; malformed bytes become U+FFFD.
  static std::vector<uint32_t> DecodeUtf8(std::string_view text);
  /// The size glyphs are rendered at for text drawn `pixelSize` high: the nearest whole pixel.
  static int BucketFor(float pixelSize);

 private:
  struct Face;
  struct Glyph {
    int face = -1, index = 0;  ///< glyph index in that face
    int x = 0, y = 0, width = 0, height = 0;  ///< atlas pixels; zero size: nothing to draw
    float xoff = 0, yoff = 0, advance = 0;    ///< bucket pixels, offsets from the pen, y down
  };

  const Glyph& GlyphFor(uint32_t code, int bucket) const;
  bool Place(Glyph& glyph, int bucket) const;
  bool Grow() const;
  void Clear() const;
  /// The face and glyph index that draw `code`, with the replacement glyph for what none covers.
  std::pair<int, int> Lookup(uint32_t code) const;
  float Kerning(const Glyph& left, const Glyph& right, int bucket) const;

  FontCacheSettings settings_;
  std::vector<std::unique_ptr<Face>> faces_;
  // The cache fills while text is laid out, which callers see as reading the font.
  mutable Image atlas_;
  mutable std::unordered_map<uint64_t, Glyph> glyphs_;
  mutable std::unordered_map<uint64_t, int> kerning_;  ///< font units by face and glyph pair
  mutable int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  mutable uint64_t generation_ = 0;
  mutable uint64_t epoch_ = 0;
};

}  // namespace gv
