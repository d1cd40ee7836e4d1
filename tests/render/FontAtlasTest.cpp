/*
 * Exercises the path from UTF-8 bytes to code points, to positioned quads, to the bitmaps those
 * quads reference in the atlas. Besides counts and widths, the tests copy the alpha values under a
 * quad, which lets them compare glyphs by their look wherever the atlas has placed them. An atlas
 * has to load its fonts before layout yields quads, and later layouts may rearrange its contents,
 * so coverage is read right after the layout it belongs to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/graphics/FontAtlas.h"
#include "core/log/DevLog.h"

namespace gv {
namespace {

TEST(FontAtlas, DecodesUtf8AndReplacesMalformedBytes) {
  // The two-byte case works out as 0x03 << 6 | 0x29 = 0xE9. A byte that can never occur in UTF-8
  // and a lead byte cut off by the end of the text each become one U+FFFD, and decoding carries on
  // after them.
  struct Case {
    const char* text;
    std::vector<uint32_t> codes;
  } cases[] = {
      {"Ab", {'A', 'b'}},
      {"caf\xC3\xA9", {'c', 'a', 'f', 0xE9}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"a\xFF"
       "b",
       {'a', 0xFFFD, 'b'}},
      {"\xC3", {0xFFFD}},
  };
  for (const Case& c : cases) EXPECT_EQ(FontAtlas::DecodeUtf8(c.text), c.codes) << c.text;
}

TEST(FontAtlas, LaysOutLinesThatGrowWithTextAndSize) {
  FontAtlas font;
  ASSERT_TRUE(font.Load());
  const TextLayout hi = font.Layout("Hi", 40);
  const TextLayout hiThere = font.Layout("Hi there", 40);
  const TextLayout big = font.Layout("Hi", 80);
  ASSERT_EQ(hi.quads.size(), 2u);
  EXPECT_EQ(hiThere.quads.size(), 7u);  // the space has no quad
  EXPECT_GT(hiThere.width, hi.width);
  EXPECT_NEAR(big.width, 2 * hi.width, 1.0f);  // both sizes are rendered, so widths round apart a little
  EXPECT_GT(hi.quads[0].y1, 20.0f);            // a capital rises well above the baseline
  // Quad heights are measured upwards from the baseline, so a letter without a descender starts
  // near zero.
  EXPECT_NEAR(hi.quads[0].y0, 0.0f, 2.0f);
}

/// The quad's part of the atlas: its coverage values, row by row.
std::vector<uint8_t> CoverageUnder(const FontAtlas& font, const GlyphQuad& q) {
  const Image& atlas = font.Atlas();
  // Texture coordinates are fractions of the atlas size. Rounding after scaling recovers the whole
  // pixel edge, where plain truncation could land one pixel short.
  const int x0 = static_cast<int>(std::lround(q.u0 * atlas.Width()));
  const int x1 = static_cast<int>(std::lround(q.u1 * atlas.Width()));
  const int y0 = static_cast<int>(std::lround(q.v0 * atlas.Height()));
  const int y1 = static_cast<int>(std::lround(q.v1 * atlas.Height()));
  std::vector<uint8_t> alpha;
  for (int y = y0; y < y1; ++y) {
    // Pixels take four bytes each and alpha is the fourth, hence the + 3. The end edges are
    // exclusive, so the result holds (x1 - x0) * (y1 - y0) values.
    for (int x = x0; x < x1; ++x) alpha.push_back(atlas.Pixels()[(static_cast<size_t>(y) * atlas.Width() + x) * 4 + 3]);
  }
  return alpha;
}

TEST(FontAtlas, TheEightLanguagesLayOutInTheirOwnGlyphs) {
  FontAtlas font;
  ASSERT_TRUE(font.Load());
  // Some literals are split after an escape because a hex escape takes in every hex digit that
  // follows: unsplit, the f of "fi" would become part of \xA9.
  const char* texts[] = {
      "Daily challenge",
      "D\xC3\xA9" "fi du jour \xC5\x93uvre \xC3\xA7\xC3\xA0",            // French: é œ ç à
      "Gr\xC3\xB6\xC3\x9F" "e \xC3\x84\xC3\x96\xC3\x9C",                // German: ö ß Ä Ö Ü
      "Sfida giornaliera \xC3\xA8",                                      // Italian: è
      "Desafio di\xC3\xA1rio \xC3\xA3\xC3\xB5",                          // Portuguese: á ã õ
      "Desaf\xC3\xADo diario \xC3\xB1",                                  // Spanish: í ñ
      "\xD0\x95\xD0\xB6\xD0\xB5\xD0\xB4\xD0\xBD\xD0\xB5\xD0\xB2\xD0\xBD\xD0\xBE\xD0\xB5 "
      "\xD0\xB8\xD1\x81\xD0\xBF\xD1\x8B\xD1\x82\xD0\xB0\xD0\xBD\xD0\xB8\xD0\xB5",  // Russian
      "\xEC\x98\xA4\xEB\x8A\x98\xEC\x9D\x98 \xEB\x8F\x84\xEC\xA0\x84",  // Korean
  };
  // These bytes encode U+FFFD. Its bitmap serves as a fingerprint: a character the fonts lack
  // would be drawn with the same coverage.
  const TextLayout replacement = font.Layout("\xEF\xBF\xBD", 40);
  ASSERT_EQ(replacement.quads.size(), 1u);
  // The coverage is copied out here, so later layouts that change the atlas cannot affect it.
  const std::vector<uint8_t> replacementCoverage = CoverageUnder(font, replacement.quads[0]);
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const std::vector<uint32_t> codes = FontAtlas::DecodeUtf8(text);
    for (uint32_t code : codes) EXPECT_TRUE(font.Covers(code)) << "U+" << std::hex << code;
    const TextLayout layout = font.Layout(text, 40);
    // Each code point except the space must yield exactly one quad. The count is taken from
    // decoded codes, since bytes would overcount accented, Cyrillic and Hangul text.
    ASSERT_EQ(layout.quads.size(), static_cast<size_t>(std::count_if(codes.begin(), codes.end(),
                                                                     [](uint32_t c) { return c != ' '; })));
    for (const GlyphQuad& q : layout.quads) EXPECT_NE(CoverageUnder(font, q), replacementCoverage);
  }
}

TEST(FontAtlas, GlyphsAreRenderedAtTheSizeTheyAreDrawnAt) {
  // A new atlas for each size keeps bitmaps rendered for one size from being reused for the other.
  for (const float size : {14.0f, 90.0f}) {
    SCOPED_TRACE(size);
    FontAtlas font;
    ASSERT_TRUE(font.Load());
    const TextLayout layout = font.Layout("H\xED\x95\x9C", size);  // a capital and a Hangul syllable
    ASSERT_EQ(layout.quads.size(), 2u);
    for (const GlyphQuad& q : layout.quads) {
      // One atlas pixel per screen pixel: the bitmap is as large as the quad it is drawn into.
      EXPECT_NEAR((q.v1 - q.v0) * font.Atlas().Height(), q.y1 - q.y0, 0.01f);
      EXPECT_NEAR((q.u1 - q.u0) * font.Atlas().Width(), q.x1 - q.x0, 0.01f);
    }
    // Crisp: the capital's bold stems are fully covered, not smeared by scaling.
    const std::vector<uint8_t> coverage = CoverageUnder(font, layout.quads[0]);
    // Nearly opaque counts as solid, 250 of 255 or more. Stretching a smaller bitmap would blur
    // the stem edges and lower this share.
    const auto solid = std::count_if(coverage.begin(), coverage.end(), [](uint8_t a) { return a >= 250; });
    EXPECT_GT(static_cast<float>(solid), 0.15f * static_cast<float>(coverage.size()));
    // The two limits bracket the capital's height: 54 to 76.5 pixels at size 90, and 8.4 to 11.9
    // at size 14.
    EXPECT_GT(layout.quads[0].y1 - layout.quads[0].y0, 0.6f * size);  // the capital's height
    EXPECT_LT(layout.quads[0].y1 - layout.quads[0].y0, 0.85f * size);
  }
}

TEST(FontAtlas, TheCacheStaysBoundedAndRefillsWithTheRightGlyphs) {
  const char* text = "\xEC\x98\xA4\xEB\x8A\x98\xEC\x9D\x98 \xEB\x8F\x84\xEC\xA0\x84 Daily \xD0\x96";
  // The small cache must stay within 128 pixels a side, while the default one acts as the
  // reference for the right glyphs.
  FontAtlas small(FontCacheSettings{64, 128});
  FontAtlas roomy;
  ASSERT_TRUE(small.Load());
  ASSERT_TRUE(roomy.Load());
  const uint64_t epoch = small.PlacementEpoch();
  // Fourteen sizes of eleven visible glyphs each ask for far more bitmaps than the small atlas is
  // meant to keep at once.
  for (float size = 10.0f; size <= 36.0f; size += 2.0f) {
    SCOPED_TRACE(size);
    const TextLayout churned = small.Layout(text, size);
    const TextLayout fresh = roomy.Layout(text, size);
    EXPECT_LE(small.Atlas().Width(), 128);
    EXPECT_LE(small.Atlas().Height(), 128);
    ASSERT_EQ(churned.quads.size(), fresh.quads.size());
    EXPECT_FLOAT_EQ(churned.width, fresh.width);
    for (size_t i = 0; i < fresh.quads.size(); ++i) {
      // The bitmaps are compared rather than the texture coordinates, because the two atlases may
      // place the same glyph differently. This has to happen before the next layout, which may
      // refill the small atlas and leave these quads pointing at other glyphs.
      EXPECT_EQ(CoverageUnder(small, churned.quads[i]), CoverageUnder(roomy, fresh.quads[i])) << "glyph " << i;
    }
  }
  // Strictly more than two steps means the placement changed at least three times after loading.
  EXPECT_GT(small.PlacementEpoch(), epoch + 2) << "the small cache grew and was refilled";
}

TEST(FontAtlas, MissingFontsAreLoggedAndTheRestStillDraws) {
  DevLog::Clear();
  FontAtlas none;
  EXPECT_FALSE(none.Load("/nonexistent/font.ttf"));
  EXPECT_TRUE(none.Layout("text", 20).quads.empty());
  EXPECT_TRUE(DevLog::Contains("/nonexistent/font.ttf"));

  FontAtlas latinOnly;
  // One usable font is enough for Load to succeed; the path that failed is only logged.
  EXPECT_TRUE(latinOnly.Load(std::vector<std::string>{FontAtlas::kDefaultFontPath, "/nonexistent/hangul.ttf"}));
  EXPECT_TRUE(DevLog::Contains("/nonexistent/hangul.ttf"));
  // U+D55C is the syllable whose UTF-8 bytes are laid out on the next line.
  EXPECT_FALSE(latinOnly.Covers(0xD55C));
  EXPECT_EQ(latinOnly.Layout("A\xED\x95\x9C", 20).quads.size(), 2u);  // the syllable as a replacement
}

}  // namespace
}  // namespace gv
