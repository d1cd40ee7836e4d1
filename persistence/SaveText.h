#pragma once

#include <optional>
#include <string>
#include <string_view>

// The number and text rules shared by every saved value. Saved text comes back from places the
// game does not control (a damaged store, a cloud copy), so every reader here is strict and total:
// it either recognises the whole text or says no.
namespace gv::savetext {

/// A whole number in the 32-bit range: an optional "-" and decimal digits, nothing else (no
/// blanks, no "+"). Text beyond the range is refused, never wrapped.
std::optional<int> ParseInt(std::string_view text);

/// A decimal float as FormatFloat writes it (also "1e-5", "inf", "nan"); the whole text must be
/// the number, and numbers beyond the float range are refused.
std::optional<float> ParseFloat(std::string_view text);

/// The shortest decimal text that ParseFloat reads back to exactly the same float, in fixed or
/// scientific style, whichever is shorter ("0.1", "16777216", "1e+20", "-0").
std::string FormatFloat(float value);

/// True when every byte is printable ASCII (space to "~"), the only bytes the game saves.
bool IsPrintableAscii(std::string_view text);

/// A short, printable excerpt of outside text for a log line: at most 48 bytes, other bytes as
/// \xNN, and the full length when cut: "abc... (2000000 bytes)".
std::string Excerpt(std::string_view text);

}  // namespace gv::savetext
