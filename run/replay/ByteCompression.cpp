/*
 * Shortens bytes by replacing a stretch that occurred earlier with its length and distance back,
 * and restores them. Compress walks the input once, looks up each position it tries in a hash
 * table of earlier ones and hands the literals and match to PutSequence. Decompress walks the same
 * sequences and checks each count and distance before copying. Both sides must agree on the
 * minimum match and the byte layout.
 */
#include "run/replay/ByteCompression.h"

#include <array>

namespace gv {

namespace {

constexpr size_t kMinMatch = 4;
// The distance is stored in two bytes, so a match can lie no farther back than this.
constexpr size_t kMaxDistance = 65535;
constexpr int kHashBits = 14;

// Needs four readable bytes from `at`. The shift keeps the product's top 14 bits, an index into a
// table of 16384 entries.
uint32_t HashAt(std::span<const uint8_t> bytes, size_t at) {
  const uint32_t word = uint32_t{bytes[at]} | (uint32_t{bytes[at + 1]} << 8u) | (uint32_t{bytes[at + 2]} << 16u) |
                        (uint32_t{bytes[at + 3]} << 24u);
  return (word * 2654435761u) >> (32 - kHashBits);
}

// Seven bits a byte, low ones first, the top bit set while more follow: 300 becomes 0xAC 0x02.
void PutLength(std::vector<uint8_t>& out, size_t rest) {
  while (rest >= 0x80u) {
    out.push_back(static_cast<uint8_t>(rest | 0x80u));
    rest >>= 7u;
  }
  out.push_back(static_cast<uint8_t>(rest));
}

void PutSequence(std::vector<uint8_t>& out, std::span<const uint8_t> literals, size_t matchLength, size_t distance) {
  const size_t literalCode = literals.size() < 15 ? literals.size() : 15;
  // A match of 18 gives code 14 and no varint; one of 19 gives code 15 and a varint of 0.
  const size_t matchCode = matchLength == 0 ? 0 : (matchLength - kMinMatch < 15 ? matchLength - kMinMatch : 15);
  out.push_back(static_cast<uint8_t>((literalCode << 4u) | matchCode));
  if (literalCode == 15) PutLength(out, literals.size() - 15);
  out.insert(out.end(), literals.begin(), literals.end());
  if (matchLength == 0) return;
  out.push_back(static_cast<uint8_t>(distance));
  out.push_back(static_cast<uint8_t>(distance >> 8u));
  if (matchCode == 15) PutLength(out, matchLength - kMinMatch - 15);
}

/// Reads what PutLength wrote; false when it runs past the block or past any sane size.
bool GetLength(std::span<const uint8_t> block, size_t& at, size_t& value) {
  value = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    if (at >= block.size()) return false;
    const uint8_t byte = block[at++];
    value |= static_cast<size_t>(byte & 0x7fu) << shift;
    if ((byte & 0x80u) == 0) return true;
  }
  return false;
}

}  // namespace

std::vector<uint8_t> ByteCompression::Compress(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> out;
  std::vector<int64_t> lastSeen(size_t{1} << kHashBits, -1);
  size_t literalStart = 0;
  size_t at = 0;
  while (at + kMinMatch <= bytes.size()) {
    const uint32_t hash = HashAt(bytes, at);
    const int64_t candidate = lastSeen[hash];
    lastSeen[hash] = static_cast<int64_t>(at);
    size_t length = 0;
    if (candidate >= 0 && at - static_cast<size_t>(candidate) <= kMaxDistance) {
      const size_t from = static_cast<size_t>(candidate);
      while (at + length < bytes.size() && bytes[from + length] == bytes[at + length]) ++length;
    }
    // Different bytes can share a hash, so the comparison above decides; anything under four bytes
    // stays literal.
    if (length < kMinMatch) {
      ++at;
      continue;
    }
    PutSequence(out, bytes.subspan(literalStart, at - literalStart), length, at - static_cast<size_t>(candidate));
    at += length;
    literalStart = at;
  }
  // Written even when no literals are left, so empty input gives the single byte 0.
  PutSequence(out, bytes.subspan(literalStart), 0, 0);
  return out;
}

std::optional<std::vector<uint8_t>> ByteCompression::Decompress(std::span<const uint8_t> block, size_t size) {
  std::vector<uint8_t> out;
  out.reserve(size);
  size_t at = 0;
  while (at < block.size()) {
    const uint8_t token = block[at++];
    size_t literals = token >> 4u;
    if (literals == 15) {
      size_t more = 0;
      if (!GetLength(block, at, more)) return std::nullopt;
      literals += more;
    }
    // Neither subtraction can wrap: `at` stays within the block and the output within `size`.
    if (literals > block.size() - at || literals > size - out.size()) return std::nullopt;
    out.insert(out.end(), block.begin() + static_cast<std::ptrdiff_t>(at),
               block.begin() + static_cast<std::ptrdiff_t>(at + literals));
    at += literals;
    if (at == block.size()) break;  // the last sequence has no match
    if (block.size() - at < 2) return std::nullopt;
    const size_t distance = size_t{block[at]} | (size_t{block[at + 1]} << 8u);
    at += 2;
    size_t length = (token & 0x0fu) + kMinMatch;
    if ((token & 0x0fu) == 15) {
      size_t more = 0;
      if (!GetLength(block, at, more)) return std::nullopt;
      length += more;
    }
    if (distance == 0 || distance > out.size() || length > size - out.size()) return std::nullopt;
    const size_t from = out.size() - distance;
    // Copied byte by byte because source and target may overlap: distance 1 with length 5 repeats
    // the last byte five times.
    for (size_t i = 0; i < length; ++i) out.push_back(out[from + i]);
  }
  if (out.size() != size) return std::nullopt;
  return out;
}

}  // namespace gv
