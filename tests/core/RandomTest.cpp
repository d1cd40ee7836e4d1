/*
 * Pins down the random helper: repeatable by seed, half-open for integers, closed for floats, and
 * able to avoid the previous draw.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/random/Random.h"

namespace gv {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(1000);
    EXPECT_EQ(x, b.Range(1000));
    differs |= x != c.Range(1000);
  }
  EXPECT_TRUE(differs);
}

TEST(RandomTest, IntegerRangeIsHalfOpenAndCoversEveryValue) {
  Random r(7);
  std::set<int> seen;
  // Five values in 2000 draws leave practically no chance of missing one, and the fixed seed gives
  // the same outcome on each run.
  for (int i = 0; i < 2000; ++i) {
    const int x = r.Range(5);
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 5);
    seen.insert(x);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.Range(1), 0);
  EXPECT_EQ(r.Range(0), 0);
  EXPECT_EQ(r.Range(3, 3), 3);
}

TEST(RandomTest, FloatRangeIsClosed) {
  // A source that returns the extreme words shows both ends can be drawn.
  class Extremes final : public RandomSource {
   public:
    // flip_ starts false and is toggled before it is tested, so the first word is all ones and the
    // second zero: 5 is drawn before 2.
    uint32_t NextU32() override { return (flip_ = !flip_) ? 0xFFFFFFFFu : 0u; }
    bool flip_ = false;
  };
  Random r(std::make_unique<Extremes>());
  EXPECT_EQ(r.Range(2.0f, 5.0f), 5.0f);
  EXPECT_EQ(r.Range(2.0f, 5.0f), 2.0f);
}

TEST(RandomTest, DifferingDrawNeverRepeatsWhileAChoiceExists) {
  Random r(3);
  int previous = -1;
  for (int i = 0; i < 200; ++i) {
    const int x = r.RangeDiffering(2, previous);
    if (previous >= 0) {
      ASSERT_NE(x, previous);
    }
    previous = x;
  }
  EXPECT_EQ(r.RangeDiffering(1, 0), 0);  // only one value possible
}

}  // namespace
}  // namespace gv
