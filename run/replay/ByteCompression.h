#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gv {

/// A small LZ77 compressor for the recordings' bytes, whose inputs repeat in long patterns (the
/// same steering calls between the same jumps). A compressed block is a series of sequences:
/// a token byte (literal count in the high four bits, match length − 4 in the low four; 15 in
/// either means a varint with the rest follows), the literals, then — unless the block ends —
/// the match's distance back as two bytes, little-endian.
class ByteCompression {
 public:
  static std::vector<uint8_t> Compress(std::span<const uint8_t> bytes);
  /// The bytes a block holds, or nothing when the block is malformed or would not give exactly
  /// `size` bytes.
  static std::optional<std::vector<uint8_t>> Decompress(std::span<const uint8_t> block, size_t size);
};

}  // namespace gv
