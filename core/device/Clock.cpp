/*
 * Converts between the system clock, ticks counted from year 1 and civil dates. Both directions of
 * the calendar conversion work in 400-year eras of 146097 days, with years that start on 1 March
 * so that the leap day comes last. Civil times hold whole seconds, so FromTicks drops any
 * fraction.
 */
#include "core/device/Clock.h"

#include <chrono>
#include <ctime>

namespace gv {

int64_t SystemClock::UtcNowTicks() const {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

int64_t SystemClock::LocalOffsetSeconds(int64_t utcTicks) const {
  const std::time_t seconds = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local.tm_gmtoff;
}

namespace {
// Days from 0001-01-01 to the given civil date (Howard Hinnant's algorithm, shifted).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February belong to the year before: 2024-02-29 counts as day 365 of the year that
  // began on 1 March 2023.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t daysSince1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
  // 0001-01-01 gives doe 306, and 306 - 719468 + 719162 = 0, the first day of the tick count.
  return daysSince1970 + 719162;  // 719162 days from 0001-01-01 to 1970-01-01
}
}  // namespace

int64_t CivilTime::ToTicks() const {
  const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  return seconds * kTicksPerSecond;
}

CivilTime CivilTime::FromTicks(int64_t ticks) {
  int64_t seconds = ticks / kTicksPerSecond;
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  // Division rounds toward zero, so times before year 1 leave a negative rest: -1 second becomes
  // day -1 with rest 86399.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing; the era's last day, doe 146096, gives 145999 / 365 =
  // 399 and not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  CivilTime out;
  out.year = static_cast<int>(y + (m <= 2 ? 1 : 0));
  out.month = static_cast<int>(m);
  out.day = static_cast<int>(d);
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>((rest % 3600) / 60);
  out.second = static_cast<int>(rest % 60);
  return out;
}

}  // namespace gv
