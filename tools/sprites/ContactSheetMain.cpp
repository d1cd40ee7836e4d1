// grindvale-contact-sheet: draws the interface's art for a look at it by eye: every sprite of a
// sheet on the panel colour with its name, each nine-slice sprite also stretched wide, and a line
// of Latin, Cyrillic and Hangul text at three sizes in the game's fonts.
// Usage: grindvale-contact-sheet INDEX.json OUT.png

#include <algorithm>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "core/graphics/FontAtlas.h"
#include "core/graphics/Image.h"
#include "core/graphics/SpriteAtlas.h"

namespace {

using gv::Color;
using gv::Image;

const Color kBackground = Color::FromHex(0x1B1F3B);
const Color kCell = Color::FromHex(0x27305C);

/// Blends colour `c` over the pixel at (x, y) of `target`.
void Over(Image& target, int x, int y, const Color& c) {
  // Drawing past the edge is clipped here, so callers need no bounds checks of their own for the
  // target.
  if (x < 0 || y < 0 || x >= target.Width() || y >= target.Height() || c.a <= 0.0f) return;
  const Color under = target.GetPixel(x, y);
  target.SetPixel(x, y, {c.r * c.a + under.r * (1 - c.a), c.g * c.a + under.g * (1 - c.a),
                         c.b * c.a + under.b * (1 - c.a), 1});
}

/// Copies a rectangle of the sheet, scaled to w × h by nearest pixels.
void Stretch(Image& target, const Image& sheet, int sx, int sy, int sw, int sh, int x, int y, int w, int h) {
  for (int row = 0; row < h; ++row) {
    for (int column = 0; column < w; ++column) {
      // Whole-number division keeps reads inside the source: 10 pixels stretched to 40 read column
      // 39 from 39 * 10 / 40 = 9. A zero width or height never gets this far, as the loops do not
      // run.
      Over(target, x + column, y + row, sheet.GetPixel(sx + column * sw / w, sy + row * sh / h));
    }
  }
}

/// A nine-slice sprite drawn w × h: corners as they are, edges and middle stretched.
void NineSlice(Image& target, const Image& sheet, const gv::SpriteFrame& f, int x, int y, int w, int h) {
  // Cut lines in the sprite (xs, ys) and where they land in the target (xt, yt). A sprite 32 wide
  // with borders of 8, drawn 200 wide, is cut at 0, 8, 24, 32 and lands at 0, 8, 192, 200, so only
  // the middle 16 pixels stretch, to 184.
  const int xs[4] = {0, f.borderLeft, f.width - f.borderRight, f.width};
  const int ys[4] = {0, f.borderTop, f.height - f.borderBottom, f.height};
  const int xt[4] = {0, f.borderLeft, w - f.borderRight, w};
  const int yt[4] = {0, f.borderTop, h - f.borderBottom, h};
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 3; ++k) {
      // A missing border makes an empty piece, and a target narrower than both borders an inverted
      // one; both are skipped.
      if (xs[i + 1] > xs[i] && ys[k + 1] > ys[k] && xt[i + 1] > xt[i] && yt[k + 1] > yt[k]) {
        Stretch(target, sheet, f.x + xs[i], f.y + ys[k], xs[i + 1] - xs[i], ys[k + 1] - ys[k], x + xt[i], y + yt[k],
                xt[i + 1] - xt[i], yt[k + 1] - yt[k]);
      }
    }
  }
}

/// One line of white text with its baseline at (x, baseline).
void Text(Image& target, const gv::FontAtlas& font, const std::string& text, float size, int x, int baseline) {
  const gv::TextLayout layout = font.Layout(text, size);
  const Image& atlas = font.Atlas();
  for (const gv::GlyphQuad& q : layout.quads) {
    // Texture coordinates are fractions of the atlas, turned into pixels here.
    const int ax = static_cast<int>(q.u0 * atlas.Width()), ay = static_cast<int>(q.v0 * atlas.Height());
    const int w = static_cast<int>(q.x1 - q.x0 + 0.5f), h = static_cast<int>(q.y1 - q.y0 + 0.5f);
    for (int row = 0; row < h; ++row) {
      for (int column = 0; column < w; ++column) {
        // Only the atlas's alpha is used, as the glyph's coverage; the colour is plain white.
        const Color c{1, 1, 1, atlas.GetPixel(ax + column, ay + row).a};
        // Quad heights count upwards from the baseline while image rows count downwards, so the
        // first row sits y1 above the baseline.
        Over(target, x + static_cast<int>(q.x0) + column, baseline - static_cast<int>(q.y1 + 0.5f) + row, c);
      }
    }
  }
}

}  // namespace

// Lays the sheet out from top to bottom as the grid of sprites, the stretched nine-slices and the
// text samples. The heights are worked out first because the image is sized once, before anything
// is drawn.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: grindvale-contact-sheet INDEX.json OUT.png\n";
    return 2;
  }
  gv::SpriteAtlas atlas;
  gv::FontAtlas font;
  if (!atlas.Load(argv[1]) || !font.Load()) {
    std::cerr << "grindvale-contact-sheet: the sheet or the fonts cannot be read\n";
    return 1;
  }
  const std::vector<std::string> names = atlas.Names();
  if (names.empty()) {
    std::cerr << "grindvale-contact-sheet: the sheet holds no sprites\n";
    return 1;
  }
  // The first sprite's scale sets the layout for the whole sheet, and is held to at least 1 so
  // that no cell shrinks to nothing.
  const int scale = std::max(1, static_cast<int>(atlas.Find(names[0])->scale));
  const int cell = 64 * scale, columns = 8, label = 14 * scale;
  std::vector<std::string> sliced;
  std::copy_if(names.begin(), names.end(), std::back_inserter(sliced),
               [&](const std::string& n) { return atlas.Find(n)->IsNineSliced(); });

  // Rounds up, so a part-filled last row counts: 17 sprites in 8 columns give (17 + 7) / 8 = 3
  // rows.
  const int gridRows = (static_cast<int>(names.size()) + columns - 1) / columns;
  const int stretchedHeight = 72 * scale;
  // Nine-slices stand two to a row, again rounded up: 5 of them take 3 rows.
  const int textTop = gridRows * (cell + label) + static_cast<int>(sliced.size() + 1) / 2 * (stretchedHeight + label);
  // The text block must fit in 340 * scale. At scale 1 the baselines start at 24 and advance by 3
  // * (18 + 31 + 46) = 285, so the last is at 309; more samples or larger sizes need more room.
  Image sheet(columns * cell, textTop + 340 * scale, kBackground);

  for (size_t i = 0; i < names.size(); ++i) {
    const gv::SpriteFrame& f = *atlas.Find(names[i]);
    const int x = static_cast<int>(i % columns) * cell, y = static_cast<int>(i / columns) * (cell + label);
    for (int row = 4; row < cell - 4; ++row) {
      for (int column = 4; column < cell - 4; ++column) Over(sheet, x + column, y + row, kCell);
    }
    // Width and height are capped separately, so a large sprite is squashed, not shrunk in
    // proportion: at scale 1, 100 x 40 becomes 56 x 40. Smaller ones keep their size and are
    // centred.
    const int w = std::min(f.width, cell - 8), h = std::min(f.height, cell - 8);
    Stretch(sheet, atlas.Atlas(), f.x, f.y, f.width, f.height, x + (cell - w) / 2, y + (cell - h) / 2, w, h);
    Text(sheet, font, names[i], 9.0f * static_cast<float>(scale), x + 4, y + cell + label - 4 * scale);
  }
  const int half = columns * cell / 2;
  for (size_t i = 0; i < sliced.size(); ++i) {
    const gv::SpriteFrame& f = *atlas.Find(sliced[i]);
    // Even entries go left and odd ones right, so the fourth (i = 3) stands on the right of the
    // second row.
    const int x = static_cast<int>(i % 2) * half + 8, y = gridRows * (cell + label) + static_cast<int>(i / 2) * (stretchedHeight + label);
    // Pieces sliced only across keep their height.
    const int height = f.borderTop + f.borderBottom > 0 ? stretchedHeight - 16 * scale : f.height;
    NineSlice(sheet, atlas.Atlas(), f, x, y + 8, half - 16, height);
  }
  const char* const samples[] = {
      "Daily challenge \xC2\xB7 D\xC3\xA9" "fi du jour \xC2\xB7 Gr\xC3\xB6\xC3\x9F" "e",
      "\xD0\x95\xD0\xB6\xD0\xB5\xD0\xB4\xD0\xBD\xD0\xB5\xD0\xB2\xD0\xBD\xD0\xBE\xD0\xB5 "
      "\xD0\xB8\xD1\x81\xD0\xBF\xD1\x8B\xD1\x82\xD0\xB0\xD0\xBD\xD0\xB8\xD0\xB5",
      "\xEC\x98\xA4\xEB\x8A\x98\xEC\x9D\x98 \xEB\x8F\x84\xEC\xA0\x84 \xC2\xB7 "
      "\xEC\xBD\x94\xEC\x9D\xB8 1,250"};
  int baseline = textTop + 24 * scale;
  for (const float size : {14.0f, 24.0f, 36.0f}) {
    const float pixels = size * static_cast<float>(scale);
    for (const char* sample : samples) {
      // Moves down before drawing, so each line gets room for its own size above its baseline.
      baseline += static_cast<int>(pixels * 1.3f);
      Text(sheet, font, sample, pixels, 8 * scale, baseline);
    }
  }
  if (!sheet.WritePng(argv[2])) return 1;
  std::cout << argv[2] << ": " << names.size() << " sprites at scale " << scale << "\n";
  return 0;
}
