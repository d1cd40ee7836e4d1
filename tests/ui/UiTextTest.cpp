/*
 * Checks how UiTextLayout breaks lines, chooses a pixel size and places text in a rectangle.
 * Expected widths are measured with the same font through Layout and not written as constants, so
 * they hold for whatever font is loaded. The font is loaded once and shared by the tests, which
 * only measure with it and lay out text.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/graphics/FontAtlas.h"
#include "core/ui/UiText.h"
#include "core/ui/UiTextLayout.h"

namespace gv {
namespace {

class UiTextTest : public ::testing::Test {
 protected:
  // The font is loaded before any test runs, where a gtest assertion has no test to fail, so the
  // check waits until here. A failure skips the test's body.
  void SetUp() override { ASSERT_TRUE(font.IsLoaded()) << "the game's font is a system package"; }
  static FontAtlas LoadedFont() {
    FontAtlas loaded;
    loaded.Load();
    return loaded;
  }
  // Initialised once at program start, so the tests do not each load the font again.
  static inline FontAtlas font = LoadedFont();
};

TEST_F(UiTextTest, WrapsAtSpacesAndAlwaysAtLineBreaks) {
  // One pixel more than the three words need, so they fit for certain while the next word does
  // not. The space at the break belongs to neither line.
  const float width = font.Layout("Skate the whole", 40).width + 1;
  EXPECT_EQ(UiTextLayout::BreakLines(font, "Skate the whole course today", 40, width, true),
            (std::vector<std::string>{"Skate the whole", "course today"}));
  EXPECT_EQ(UiTextLayout::BreakLines(font, "one\ntwo three", 40, 10000, true), (std::vector<std::string>{"one", "two three"}));
  // With wrapping off, the width of 10 has no effect.
  EXPECT_EQ(UiTextLayout::BreakLines(font, "no wrapping here", 40, 10, false), (std::vector<std::string>{"no wrapping here"}));
  EXPECT_EQ(UiTextLayout::BreakLines(font, "Unbreakable", 40, 10, true), (std::vector<std::string>{"Unbreakable"}))
      << "a word wider than the line keeps a line of its own";
}

TEST_F(UiTextTest, BestFitNeverOverflowsItsRectangle) {
  struct Case {
    const char* text;
    float width, height;
    bool wrap;
  };
  const Case cases[] = {
      {"Play", 300, 80, true},
      {"Collect 40 coins in a single run without crashing", 420, 120, true},
      {"Collect 40 coins in a single run without crashing", 420, 120, false},
      {"Supercalifragilisticexpialidocious", 150, 60, true},
      {"A long description of an upgrade that would need many lines at the largest size to show", 300, 90, true},
      {"Tiny box", 40, 10, true},
  };
  for (const Case& c : cases) {
    // Adds the text to any failure inside the loop, which would otherwise not say which case it
    // belongs to.
    SCOPED_TRACE(c.text);
    UiText text;
    text.text = c.text;
    text.bestFit = true;
    text.minSize = 12;
    text.maxSize = 60;
    text.wrap = c.wrap;
    text.alignment = TextAnchor::UpperLeft;
    const UiTextBlock block = UiTextLayout::Build(font, text, c.width, c.height, 1.0f);
    // The size has to stay between minSize and maxSize, even for the box that is only 10 high.
    EXPECT_LE(block.pixelSize, 60.0f);
    EXPECT_GE(block.pixelSize, 12.0f);
    for (const GlyphQuad& q : block.quads) {
      EXPECT_GE(q.x0, -0.5f);
      EXPECT_LE(q.x1, c.width + 0.5f);
      EXPECT_LE(q.y1, c.height + 0.5f);
    }
    for (float w : block.lineWidths) EXPECT_LE(w, c.width + 0.01f);
  }
}

TEST_F(UiTextTest, BestFitPicksTheLargestSizeThatFits) {
  UiText text;
  text.text = "Play";
  text.bestFit = true;
  text.minSize = 10;
  text.maxSize = 200;
  const float width = font.Layout("Play", 50).width;
  // The height of 1000 is ample, so the width alone decides the size.
  const UiTextBlock block = UiTextLayout::Build(font, text, width, 1000, 1.0f);
  EXPECT_EQ(block.pixelSize, 50.0f) << "the width of 50 pixels' text allows 50 and not 51";
  // Layout units become physical pixels: the same label on a 3x screen renders at three times
  // the size, not a scaled-up small bitmap.
  text.bestFit = false;
  text.fontSize = 30;
  EXPECT_EQ(UiTextLayout::Build(font, text, 1000, 1000, 3.0f).pixelSize, 90.0f);
}

// The player's larger text grows a label into the room its rectangle has and never past it: a
// label that fitted at its own size still fits, and one with no room keeps its own size.
TEST_F(UiTextTest, ALargerTextSizeGrowsLabelsOnlyIntoTheRoomTheyHave) {
  const float at40 = font.Layout("Play", 40).width;
  struct Case {
    const char* what;
    bool bestFit;
    float width;     // pixels
    // At 130 % a size of 40 becomes 52. With room for 46 it stops there, and without room it stays
    // at 40. Best fit may pass its maxSize of 40 in the same way, but still shrinks to 30 where
    // the width demands it.
    float expected;  // pixel size at 130 %
  };
  const Case cases[] = {
      {"fixed size, room to spare", false, 1000, 52},
      {"fixed size, room for 46 only", false, font.Layout("Play", 46).width, 46},
      {"fixed size, no room at all", false, at40, 40},
      {"best fit, room to spare", true, 1000, 52},
      {"best fit, narrower than its own size", true, font.Layout("Play", 30).width, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiText text;
    text.text = "Play";
    text.fontSize = 40;
    text.bestFit = c.bestFit;
    text.minSize = 10;
    text.maxSize = 40;
    const UiTextBlock block = UiTextLayout::Build(font, text, c.width, 100, 1.0f, 1.3f);
    EXPECT_EQ(block.pixelSize, c.expected);
    // Without the last argument the text scale is 100 %, so the cases that grew to 52 or 46 fall
    // back to 40 and the narrow one stays at 30.
    EXPECT_EQ(UiTextLayout::Build(font, text, c.width, 100, 1.0f).pixelSize, std::min(c.expected, 40.0f))
        << "at 100 % the label is as authored";
    EXPECT_TRUE(block.fits);
  }
}

TEST_F(UiTextTest, AlignmentPlacesTheBlockInItsRectangle) {
  UiText text;
  text.text = "Go";
  text.fontSize = 40;
  const float width = font.Layout("Go", 40).width;
  // Returns where the first glyph starts. The tests compare differences between anchors, so the
  // gap between the line's start and the glyph's own edge cancels out.
  auto firstX = [&](TextAnchor anchor) {
    text.alignment = anchor;
    return UiTextLayout::Build(font, text, 400, 200, 1.0f).quads.front().x0;
  };
  const float left = firstX(TextAnchor::MiddleLeft);
  EXPECT_NEAR(firstX(TextAnchor::MiddleCenter) - left, (400 - width) / 2, 0.01f);
  EXPECT_NEAR(firstX(TextAnchor::MiddleRight) - left, 400 - width, 0.01f);
  auto topY = [&](TextAnchor anchor) {
    text.alignment = anchor;
    float top = 0;
    // The loop binds to a member of the temporary block, which keeps the whole block alive until
    // the loop ends. The y axis points up, so the top is the largest y1.
    for (const GlyphQuad& q : UiTextLayout::Build(font, text, 400, 200, 1.0f).quads) top = std::max(top, q.y1);
    return top;
  };
  // One line at size 40 is 40 high, so the block can move by the remaining 160.
  EXPECT_NEAR(topY(TextAnchor::UpperCenter) - topY(TextAnchor::LowerCenter), 200 - 40, 0.01f);
}

}  // namespace
}  // namespace gv
