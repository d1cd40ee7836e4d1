#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/text/FloatText.h"

namespace gv {
namespace {

float FromBits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The portable forms stand in for <charconv> where a standard library lacks it (the web build):
// saved text must come out the same there as natively.
TEST(FloatTextTest, PortableFormMatchesTheStandardLibrary) {
  const float table[] = {0.0f, -0.0f, 0.1f, 1.0f, -2.5f, 100.0f, 1e10f, 123456792.0f, 1234567.0f, 0.0001f,
                         0.00001f, 3.4028235e38f, 1.17549435e-38f, 1.4e-45f, 16777216.0f, 0.3f,
                         std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  for (const float value : table) {
    SCOPED_TRACE(floattext::FormatShortest(value));
    EXPECT_EQ(floattext::FormatShortestPortable(value), floattext::FormatShortest(value));
  }
  // Bit patterns spread over every exponent and sign.
  uint32_t state = 12345;
  for (int i = 0; i < 100000; ++i) {
    state = state * 1664525u + 1013904223u;
    const float value = FromBits(state);
    if (std::isnan(value)) continue;
    const std::string text = floattext::FormatShortest(value);
    ASSERT_EQ(floattext::FormatShortestPortable(value), text) << "bits " << state;
    ASSERT_EQ(floattext::ParsePortable(text), floattext::Parse(text)) << text;
  }
}

TEST(FloatTextTest, PortableParseRejectsWhatFromCharsRejects) {
  const char* cases[] = {"", "-", "+1", " 1", "1 ", "0x1p3", "-0x10", "1e", "abc", "1e60", "-1e60", "1.5.2",
                         "1e-60", "2.5", "-0", "1e+10", ".5", "5.", "inf", "-nan"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(floattext::ParsePortable(text).has_value(), floattext::Parse(text).has_value());
    if (floattext::Parse(text) && !std::isnan(*floattext::Parse(text))) {
      EXPECT_EQ(floattext::ParsePortable(text), floattext::Parse(text));
    }
  }
}

}  // namespace
}  // namespace gv
