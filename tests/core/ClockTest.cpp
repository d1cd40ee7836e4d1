/*
 * Checks calendar dates against tick counts in both directions, a hand-driven clock with a local
 * offset, and the choice of language from a locale name.
 */
#include <gtest/gtest.h>

#include "core/device/Clock.h"
#include "core/device/Device.h"

namespace gv {
namespace {

// A day is 864,000,000,000 ticks, so the 1970 value is 719,162 whole days. The other rows cover a
// leap day with a time of day and the zero point itself.
TEST(ClockTest, CivilDatesMatchKnownTicks) {
  // Reference values: (datetime(y, m, d, h, mi, s) - datetime(1, 1, 1)) in 100 ns units.
  const struct {
    CivilTime civil;
    int64_t ticks;
  } cases[] = {{{1970, 1, 1, 0, 0, 0}, 621355968000000000},
               {{2026, 1, 1, 0, 0, 0}, 639028224000000000},
               {{2024, 2, 29, 13, 45, 30}, 638448111300000000},
               {{1, 1, 1, 0, 0, 0}, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.civil.ToTicks(), c.ticks);
    const CivilTime back = CivilTime::FromTicks(c.ticks);
    EXPECT_EQ(back.year, c.civil.year);
    EXPECT_EQ(back.month, c.civil.month);
    EXPECT_EQ(back.day, c.civil.day);
    EXPECT_EQ(back.hour, c.civil.hour);
    EXPECT_EQ(back.second, c.civil.second);
  }
}

TEST(ClockTest, ManualClockMovesAndAppliesTheOffset) {
  // The offset is in seconds, here two hours ahead of UTC.
  ManualClock clock(CivilTime{2026, 3, 1, 23, 0, 0}.ToTicks(), 2 * 3600);
  EXPECT_EQ(CivilTime::FromTicks(clock.LocalNowTicks()).day, 2);  // 01:00 the next day locally
  clock.AdvanceSeconds(3600);
  // 23:00 UTC plus 3600 seconds rolls over to midnight.
  EXPECT_EQ(CivilTime::FromTicks(clock.UtcNowTicks()).hour, 0);
}

TEST(ClockTest, LocaleNamesMapToLanguages) {
  EXPECT_EQ(LanguageFromLocale("fr_FR.UTF-8"), "French");
  EXPECT_EQ(LanguageFromLocale("pt-BR"), "Portuguese");
  // A bare language code works without a region; names that carry no language, "C" and the empty
  // one, give English.
  EXPECT_EQ(LanguageFromLocale("ko"), "Korean");
  EXPECT_EQ(LanguageFromLocale("C"), "English");
  EXPECT_EQ(LanguageFromLocale(""), "English");
}

}  // namespace
}  // namespace gv
