#pragma once

#include <cstdint>

namespace gv {

/// Ticks are 100-nanosecond units counted from 0001-01-01 00:00:00 UTC.
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerHour = 3600 * kTicksPerSecond;
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

/// Where the device's date and time come from. Injectable so that tests can move across days and
/// time zones.
class Clock {
 public:
  virtual ~Clock() = default;
  /// The current moment in UTC ticks.
  virtual int64_t UtcNowTicks() const = 0;
  /// Offset of local time from UTC at the given moment, in seconds (east positive).
  virtual int64_t LocalOffsetSeconds(int64_t utcTicks) const = 0;

  int64_t LocalNowTicks() const {
    const int64_t now = UtcNowTicks();
    return now + LocalOffsetSeconds(now) * kTicksPerSecond;
  }
};

/// The operating system's clock and time zone.
class SystemClock final : public Clock {
 public:
  int64_t UtcNowTicks() const override;
  int64_t LocalOffsetSeconds(int64_t utcTicks) const override;
};

/// A clock that stands still until moved (tests, the simulator's fixed start date).
class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t utcTicks = kUnixEpochTicks, int64_t offsetSeconds = 0)
      : utcTicks_(utcTicks), offsetSeconds_(offsetSeconds) {}
  int64_t UtcNowTicks() const override { return utcTicks_; }
  int64_t LocalOffsetSeconds(int64_t) const override { return offsetSeconds_; }

  void SetUtcTicks(int64_t ticks) { utcTicks_ = ticks; }
  void AdvanceSeconds(double seconds) { utcTicks_ += static_cast<int64_t>(seconds * kTicksPerSecond); }
  void SetOffsetSeconds(int64_t seconds) { offsetSeconds_ = seconds; }

 private:
  int64_t utcTicks_;
  int64_t offsetSeconds_;
};

/// Civil date and time helpers on the proleptic Gregorian calendar.
struct CivilTime {
  int year = 1;
  int month = 1;  ///< 1 ... 12
  int day = 1;    ///< 1 ... 31
  int hour = 0;
  int minute = 0;
  int second = 0;

  /// Ticks of this date and time (no time zone applied).
  int64_t ToTicks() const;
  static CivilTime FromTicks(int64_t ticks);
};

}  // namespace gv
