/*
 * Packs a UTC moment and a local-time mark into one signed integer or its decimal text, and
 * unpacks them again. Writing clamps a moment out of range while reading rejects one, so FromText
 * accepts whatever ToText wrote.
 */
#include "progression/StoredLocalTime.h"

#include <algorithm>
#include <charconv>

#include "core/log/DevLog.h"
#include "persistence/SaveText.h"

namespace gv {

namespace {
constexpr uint64_t kLocalMark = uint64_t{1} << 63;
// kMaxTicks, about 3.16e18, lies below 2^62, about 4.61e18, so Encode never sets bit 62; Decode
// drops it.
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
}  // namespace

int64_t StoredLocalTime::Encode(int64_t utcTicks) {
  const auto ticks = static_cast<uint64_t>(std::clamp<int64_t>(utcTicks, 0, kMaxTicks));
  // For 5 ticks this gives -9223372036854775808 + 5 = -9223372036854775803.
  return static_cast<int64_t>(ticks | kLocalMark);
}

std::optional<int64_t> StoredLocalTime::Decode(int64_t binary) {
  const auto bits = static_cast<uint64_t>(binary);
  if ((bits & kLocalMark) == 0) return std::nullopt;
  const auto ticks = static_cast<int64_t>(bits & kTicksMask);
  if (ticks > kMaxTicks) return std::nullopt;
  return ticks;
}

std::string StoredLocalTime::ToText(int64_t utcTicks) { return std::to_string(Encode(utcTicks)); }

std::optional<int64_t> StoredLocalTime::FromText(std::string_view text) {
  int64_t binary = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, binary);
  // Text such as "12x" parses but stops before the end; a number too large for 64 bits is reported
  // through error.
  if (text.empty() || error != std::errc() || stop != end) {
    DevLog::Warning("daily challenge", "start time \"" + savetext::Excerpt(text) + "\" is not a number");
    return std::nullopt;
  }
  const std::optional<int64_t> ticks = Decode(binary);
  if (!ticks)
    DevLog::Warning("daily challenge", "start time \"" + savetext::Excerpt(text) + "\" is not a local date-time");
  return ticks;
}

}  // namespace gv
