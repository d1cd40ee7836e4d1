#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

/// A small LZ77 codec for saved text, primed with a dictionary: text that repeats the
/// dictionary (a data string repeats every key of the default data string) costs a few bytes a
/// run. Bytes are tokens:
///   0x00 ... 0x7F  a run of (token + 1) literal bytes follows;
///   0x80 ... 0xFF  a copy of (token - 0x80 + 3) bytes from a distance back in the dictionary
///                  and the text so far, the distance following as a base-128 varint (low 7
///                  bits first, high bit set on every byte but the last). Token 0xFF has a
///                  varint of further length before the distance: a long unchanged stretch of
///                  a save is one copy.
/// Compress and Decompress must be given the same dictionary.
class TextCompressor {
 public:
  static constexpr size_t kMinMatch = 3;
  static constexpr size_t kLongMatch = 0x7F + kMinMatch;  ///< shortest copy that takes a further length
  static constexpr size_t kMaxMatch = size_t{1} << 16;
  static constexpr size_t kMaxLiteralRun = 0x80;
  static constexpr size_t kWindow = size_t{1} << 16;  ///< farthest distance a copy reaches back

  static std::vector<uint8_t> Compress(std::string_view text, std::string_view dictionary);
  /// The text of exactly `length` bytes the tokens make, or nothing when they are cut short,
  /// make more or fewer bytes, or copy from before the dictionary's start.
  static std::optional<std::string> Decompress(const std::vector<uint8_t>& tokens, std::string_view dictionary,
                                               size_t length);
};

}  // namespace gv
