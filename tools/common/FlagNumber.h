#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace gv {

/// A command-line flag's value read as a finite number: the whole text must be one, so "5x",
/// "nan" and "1e400" are nothing rather than 5, a NaN or infinity.
inline std::optional<double> FlagNumber(std::string_view text) {
  double value = 0.0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace gv
