/*
 * Converts and checks the text of saved values without throwing on bad input: the readers return
 * nothing when the text does not fit. Float work is left to floattext, so reading and writing stay
 * a pair.
 */
#include "persistence/SaveText.h"

#include "core/text/FloatText.h"

#include <charconv>
#include <cstdio>
#include <system_error>

namespace gv::savetext {

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so "12a" parses as 12 with ptr at
  // the "a"; comparing ptr with end refuses it.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) { return floattext::Parse(text); }

std::string FormatFloat(float value) { return floattext::FormatShortest(value); }

bool IsPrintableAscii(std::string_view text) {
  for (const char c : text) {
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

std::string Excerpt(std::string_view text) {
  constexpr size_t kMaxBytes = 48;
  std::string out;
  for (const char c : text.substr(0, kMaxBytes)) {
    if (c >= ' ' && c <= '~') {
      out.push_back(c);
    } else {
      // Room for a backslash, "x", two hex digits and the terminator; the unsigned cast keeps
      // bytes above 7F to two digits.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
      out.append(escaped);
    }
  }
  if (text.size() > kMaxBytes) out.append("... (" + std::to_string(text.size()) + " bytes)");
  return out;
}

}  // namespace gv::savetext
