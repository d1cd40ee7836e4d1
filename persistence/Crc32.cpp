/*
 * Computes a CRC-32 one byte at a time from a table built at compile time.
 */
#include "persistence/Crc32.h"

#include <array>

namespace gv {

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    // The polynomial is reflected, so bits leave at the low end and the shift goes right.
    for (int bit = 0; bit < 8; ++bit) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
  uint32_t crc = 0xFFFFFFFFU;
  for (const uint8_t byte : bytes) crc = kCrcTable[(crc ^ byte) & 0xFFU] ^ (crc >> 8);
  // Empty input gives 0, as the two inversions cancel.
  return crc ^ 0xFFFFFFFFU;
}

}  // namespace gv
