#include "core/text/FloatText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace gv::floattext {

std::string FormatShortestPortable(float value) {
  std::string out = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return out.append("nan");
  if (std::isinf(value)) return out.append("inf");
  if (value == 0.0f) return out.append("0");

  // The fewest significant digits that read back as the value; printf rounds correctly, so the
  // first precision that round-trips gives the nearest such digits.
  char scientific[32];
  for (int precision = 0; precision <= 8; ++precision) {
    std::snprintf(scientific, sizeof scientific, "%.*e", precision, static_cast<double>(std::fabs(value)));
    if (std::strtof(scientific, nullptr) == std::fabs(value)) break;
  }
  std::string digits;
  const char* p = scientific;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits.push_back(*p);
  }
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());

  std::string sci = digits.substr(0, 1);
  if (count > 1) sci.append(".").append(digits, 1);
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  sci += exponentText;

  std::string fixed;
  if (exponent >= count - 1) {
    // A whole number: the standard library writes its exact digits, not the shortest ones
    // padded with zeros (both read back the same and are as long).
    char whole[48];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
    fixed = whole;
  } else if (exponent >= 0) {
    fixed = digits;
    fixed.insert(static_cast<size_t>(exponent + 1), 1, '.');
  } else {
    fixed.assign(static_cast<size_t>(1 - exponent), '0');
    fixed[1] = '.';
    fixed += digits;
  }
  return out.append(fixed.size() <= sci.size() ? fixed : sci);
}

std::optional<float> ParsePortable(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // strtod accepts more than from_chars does: leading blanks, "+" and hex floats.
  const size_t body = text[0] == '-' ? 1 : 0;
  if (body >= text.size() || text[body] == '+' || std::isspace(static_cast<unsigned char>(text[body])) ||
      (text.size() > body + 1 && text[body] == '0' && (text[body + 1] == 'x' || text[body + 1] == 'X'))) {
    return std::nullopt;
  }
  const std::string owned(text);
  char* end = nullptr;
  errno = 0;
  // strtof rounds the decimal once to the nearest float, as from_chars does.
  const float value = std::strtof(owned.c_str(), &end);
  if (end != owned.c_str() + owned.size()) return std::nullopt;
  if (errno == ERANGE && (value == 0.0f || std::isinf(value))) return std::nullopt;
  return value;
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::string FormatShortest(float value) {
  char buffer[32];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;  // 32 bytes hold the longest shortest-form float ("-1.17549435e-38")
  return std::string(buffer, ptr);
}

std::optional<float> Parse(std::string_view text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

#else

std::string FormatShortest(float value) { return FormatShortestPortable(value); }
std::optional<float> Parse(std::string_view text) { return ParsePortable(text); }

#endif

}  // namespace gv::floattext
