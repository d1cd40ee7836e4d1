#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

/// Bytes as text a person can read out and type: Crockford's base 32 (the digits and the capital
/// letters without I, L, O and U, so no two characters look alike and no word is spelt by
/// accident). Five bits a character, most significant bit first; the last character is padded
/// with zero bits.
class Crockford32 {
 public:
  static constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

  static std::string Encode(const std::vector<uint8_t>& bytes);
  /// The bytes of a text Encode wrote. Lower case reads as upper case, and the letters people
  /// type for the digits they look like read as those digits (I and L as 1, O as 0). Nothing when
  /// a character is outside the alphabet, or the text's length or padding bits cannot come from
  /// Encode (a character lost or added at the end).
  static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
  /// The 5-bit value of a character, or nothing when it is not one of the alphabet.
  static std::optional<uint8_t> ValueOf(char c);
};

}  // namespace gv
