#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gv::floattext {

/// The shortest text that reads back as exactly `value`, as std::to_chars(float) writes it (fixed
/// or scientific, whichever is shorter, fixed on a tie): "0.1", "1e+10", "-0", "inf", "nan".
/// Saved text must be the same on every platform, including standard libraries without
/// floating-point to_chars (Emscripten's), where the portable form below is used.
std::string FormatShortest(float value);

/// The whole text read as a float, as std::from_chars (general format) reads it: no leading
/// blanks, "+" or hex prefix; out-of-range values and trailing characters give no value.
std::optional<float> Parse(std::string_view text);

// The same two built on printf and strtod, for libraries without floating-point <charconv>;
// exposed so tests compare them with the standard ones where both exist.
std::string FormatShortestPortable(float value);
std::optional<float> ParsePortable(std::string_view text);

}  // namespace gv::floattext
