#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gv {

/// The stored form of a local date-time: a signed 64-bit integer whose top bit marks a local time
/// and whose low 62 bits hold the moment in UTC, in 100-ns ticks since 0001-01-01 00:00:00. The
/// top bit makes the decimal text negative. Because the moment is kept in UTC, reading it back
/// after the device's offset changed still names the same instant.
class StoredLocalTime {
 public:
  /// Latest representable moment, 9999-12-31 23:59:59.9999999.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  /// The 64-bit form of a UTC moment; moments outside 0 ... kMaxTicks are clamped to it.
  static int64_t Encode(int64_t utcTicks);
  /// The UTC moment of a 64-bit form; nothing when the local mark is missing or the moment lies
  /// beyond kMaxTicks.
  static std::optional<int64_t> Decode(int64_t binary);

  /// Decimal text of Encode.
  static std::string ToText(int64_t utcTicks);
  /// The UTC moment of a stored text; nothing (with a log line) when it is not a decimal 64-bit
  /// integer of the local form.
  static std::optional<int64_t> FromText(std::string_view text);
};

}  // namespace gv
