#include <gtest/gtest.h>

#include "localisation/PlaceholderText.h"

namespace gv {
namespace {

TEST(PlaceholderTextTest, FillsEachPlaceholderWithItsValue) {
  struct Case {
    const char* text;
    std::vector<std::string> values;
    const char* expected;
  };
  const Case cases[] = {
      {"{0}h {1}m", {"5", "7"}, "5h 7m"},
      {"{1} мин, {0} ч", {"5", "7"}, "7 мин, 5 ч"},          // a language may put them the other way round
      {"{0} coins ({0}!)", {"60"}, "60 coins (60!)"},        // every occurrence
      {"{0}h {1}m", {"5"}, "5h {1}m"},                       // a missing value leaves its placeholder
      {"{0} and {1}", {"{1}", "x"}, "{1} and x"},            // a value is never filled again
      {"no placeholder", {"5"}, "no placeholder"},
      {"{x} {0", {"5"}, "{x} {0"},                           // braces that are no placeholder
  };
  for (const Case& c : cases) EXPECT_EQ(FillPlaceholders(c.text, c.values), c.expected) << c.text;
}

}  // namespace
}  // namespace gv
