/*
 * Covers image files and text layout together: a PNG has to survive writing and reading unchanged,
 * text has to decode and lay out into quads, and a file that cannot be loaded has to leave a log
 * entry and an empty result. The tests share the static DevLog, so those that search it clear it
 * first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/graphics/FontAtlas.h"
#include "core/graphics/Image.h"
#include "core/log/DevLog.h"

namespace gv {
namespace {

TEST(Image, APngWrittenReadsBackPixelForPixel) {
  // Unequal sides would expose swapped width and height, and the two marked pixels sit in opposite
  // corners.
  Image image(3, 2, Color::Black());
  image.SetPixel(0, 0, {1, 0, 0, 1});
  image.SetPixel(2, 1, {0, 0.5f, 1, 0.25f});
  const auto path = (std::filesystem::temp_directory_path() / "gv_image_roundtrip.png").string();
  ASSERT_TRUE(image.WritePng(path));
  Image back;
  ASSERT_TRUE(Image::Load(path, back));
  std::filesystem::remove(path);
  ASSERT_EQ(back.Width(), 3);
  ASSERT_EQ(back.Height(), 2);
  // The stored bytes are compared, not the colours set above: 0.5 and 0.25 have no exact 8-bit
  // value.
  EXPECT_EQ(back.Pixels(), image.Pixels());

  back.FlipVertically();
  // With two rows, the red pixel of row 0 has to move to row 1 in the same column.
  EXPECT_EQ(back.GetPixel(0, 1), (Color{1, 0, 0, 1}));
}

TEST(Image, AMissingOrBrokenFileIsLoggedAndLoadsNothing) {
  DevLog::Clear();
  Image image;
  EXPECT_FALSE(Image::Load("/nonexistent/picture.png", image));
  EXPECT_TRUE(image.Empty());
  EXPECT_TRUE(DevLog::Contains("/nonexistent/picture.png"));
}

TEST(FontAtlas, DecodesUtf8AndReplacesMalformedBytes) {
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
  EXPECT_NEAR(big.width, 2 * hi.width, 0.01f);
  EXPECT_GT(hi.quads[0].y1, 20.0f);  // a capital rises well above the baseline
  EXPECT_NEAR(hi.quads[0].y0, 0.0f, 2.0f);
  // Three bytes form a single code point, so one quad is expected, not three.
  EXPECT_EQ(font.Layout("\xE2\x82\xAC", 40).quads.size(), 1u);  // outside Latin-1: drawn as '?'
}

TEST(FontAtlas, AMissingFontIsLoggedAndDrawsNothing) {
  DevLog::Clear();
  FontAtlas font;
  EXPECT_FALSE(font.Load("/nonexistent/font.ttf"));
  // Layout may be called after a failed load and returns no quads.
  EXPECT_TRUE(font.Layout("text", 20).quads.empty());
  EXPECT_TRUE(DevLog::Contains("/nonexistent/font.ttf"));
}

}  // namespace
}  // namespace gv
