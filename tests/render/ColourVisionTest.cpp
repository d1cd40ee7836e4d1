/*
 * Runs colours through the simulation of three kinds of colour blindness and compares how far
 * apart pairs look before and after. Pairs the viewer confuses must lose at least half their
 * distance, other pairs must keep most of it, and greys must come through unchanged. The limits
 * are fractions of the original distance, so they do not depend on how strong a pair is.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tools/look/ColourVision.h"

namespace gv {
namespace {

// Straight-line distance over red, green and blue; alpha is left out.
float ColourDistance(const Color& a, const Color& b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

TEST(ColourVision, GreysStayAndRedAgainstGreenFadesWhileBlueAgainstYellowStays) {
  const Color red{0.9f, 0.3f, 0.2f, 1}, green{0.45f, 0.6f, 0.2f, 1};  // a classic pair the two confuse
  const Color blue{0.2f, 0.35f, 0.9f, 1}, yellow{0.95f, 0.85f, 0.2f, 1};
  for (const auto kind : {ColourVision::Kind::Protanopia, ColourVision::Kind::Deuteranopia}) {
    // Black and white are included so that an offset or a wrong overall gain shows up at the ends
    // of the range.
    for (const float grey : {0.0f, 0.18f, 0.5f, 1.0f}) {
      const Color seen = ColourVision::Simulate({grey, grey, grey, 0.4f}, kind);
      EXPECT_NEAR(seen.r, grey, 2e-3f);
      EXPECT_NEAR(seen.g, grey, 2e-3f);
      EXPECT_NEAR(seen.b, grey, 2e-3f);
      // Alpha must be passed through exactly, while the colour channels may differ by small
      // rounding.
      EXPECT_EQ(seen.a, 0.4f);
    }
    const auto seen = [kind](const Color& c) { return ColourVision::Simulate(c, kind); };
    // The original distance is about 0.54, so the simulated pair must end up below about 0.27.
    EXPECT_LT(ColourDistance(seen(red), seen(green)), 0.5f * ColourDistance(red, green));
    EXPECT_GT(ColourDistance(seen(blue), seen(yellow)), 0.7f * ColourDistance(blue, yellow));
  }
}

// Without blue cones the confusion turns round: greys stay, blue against green fades, red against
// green stays.
TEST(ColourVision, TritanopiaFadesBlueAgainstGreenAndKeepsRedAgainstGreen) {
  for (const float grey : {0.0f, 0.18f, 0.5f, 1.0f}) {
    const Color seen = ColourVision::Simulate({grey, grey, grey, 0.4f}, ColourVision::Kind::Tritanopia);
    EXPECT_NEAR(seen.r, grey, 2e-3f);
    EXPECT_NEAR(seen.g, grey, 2e-3f);
    EXPECT_NEAR(seen.b, grey, 2e-3f);
  }
  const Color blue{0.2f, 0.35f, 0.9f, 1}, green{0.2f, 0.7f, 0.4f, 1}, red{0.9f, 0.3f, 0.2f, 1}, olive{0.45f, 0.6f, 0.2f, 1};
  const auto seen = [](const Color& c) { return ColourVision::Simulate(c, ColourVision::Kind::Tritanopia); };
  EXPECT_LT(ColourDistance(seen(blue), seen(green)), 0.5f * ColourDistance(blue, green));
  // Red and olive are the pair that had to fade in the test above; here they must keep 0.9 of
  // about 0.54, some 0.49.
  EXPECT_GT(ColourDistance(seen(red), seen(olive)), 0.9f * ColourDistance(red, olive));
}

}  // namespace
}  // namespace gv
