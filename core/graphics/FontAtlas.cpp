#include "core/graphics/FontAtlas.h"

#include <fstream>
#include <iterator>

#include "core/log/DevLog.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace gv {

bool FontAtlas::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.empty() || stbtt_GetFontOffsetForIndex(file.data(), 0) < 0) {
    DevLog::Error(path, "font not found or not a TrueType file; text will not be drawn");
    return false;
  }
  constexpr int kSide = 1024;
  std::vector<unsigned char> coverage(kSide * kSide);
  std::vector<stbtt_bakedchar> baked(kCount);
  const int rows =
      stbtt_BakeFontBitmap(file.data(), 0, kBakeSize, coverage.data(), kSide, kSide, kFirst, kCount, baked.data());
  if (rows == 0) {
    DevLog::Error(path, "font could not be rendered; text will not be drawn");
    return false;
  }
  atlas_ = Image(kSide, kSide, Color{1, 1, 1, 0});
  auto& pixels = atlas_.Pixels();
  for (size_t i = 0; i < coverage.size(); ++i) pixels[i * 4 + 3] = coverage[i];
  for (int i = 0; i < kCount; ++i) {
    const stbtt_bakedchar& b = baked[i];
    glyphs_[i] = {static_cast<float>(b.x0),
                  static_cast<float>(b.y0),
                  static_cast<float>(b.x1),
                  static_cast<float>(b.y1),
                  b.xoff,
                  b.yoff,
                  b.xadvance};
  }
  return true;
}

std::vector<uint32_t> FontAtlas::DecodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t code = length == 1 ? c : c & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      code = (code << 6) | (next & 0x3F);
    }
    out.push_back(valid ? code : 0xFFFD);
    i += valid ? length : 1;
  }
  return out;
}

TextLayout FontAtlas::Layout(std::string_view utf8, float pixelSize) const {
  TextLayout layout;
  if (!IsLoaded() || !(pixelSize > 0.0f)) return layout;
  const float scale = pixelSize / kBakeSize;
  const float side = static_cast<float>(atlas_.Width());
  float pen = 0.0f;
  for (uint32_t code : DecodeUtf8(utf8)) {
    if (code < kFirst || code >= kFirst + kCount) code = '?';
    const Baked& g = glyphs_[code - kFirst];
    if (g.x1 > g.x0) {
      GlyphQuad q;
      q.x0 = pen + g.xoff * scale;
      q.x1 = q.x0 + (g.x1 - g.x0) * scale;
      q.y1 = -g.yoff * scale;  // baked offsets run downward from the baseline
      q.y0 = q.y1 - (g.y1 - g.y0) * scale;
      q.u0 = g.x0 / side;
      q.u1 = g.x1 / side;
      q.v0 = g.y0 / side;
      q.v1 = g.y1 / side;
      layout.quads.push_back(q);
    }
    pen += g.advance * scale;
  }
  layout.width = pen;
  return layout;
}

}  // namespace gv
