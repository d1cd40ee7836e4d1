/*
 * Converts bytes to base-32 text and back through a small bit buffer: Encode adds 8 bits and takes
 * 5, Decode adds 5 and takes 8.
 */
#include "persistence/Crockford32.h"

namespace gv {

std::string Crockford32::Encode(const std::vector<uint8_t>& bytes) {
  std::string text;
  // Rounds up to whole characters: 1 byte needs (8 + 4) / 5 = 2.
  text.reserve((bytes.size() * 8 + 4) / 5);
  uint32_t buffer = 0;
  int bits = 0;
  for (const uint8_t byte : bytes) {
    // Old bits may fall off the top: at most 4 are still unread here.
    buffer = (buffer << 8) | byte;
    bits += 8;
    while (bits >= 5) {
      bits -= 5;
      text.push_back(kAlphabet[(buffer >> bits) & 0x1FU]);
    }
  }
  // For the byte 0xFF, "Z" is followed by three left-over ones, padded to 11100 = 28, "W".
  if (bits > 0) text.push_back(kAlphabet[(buffer << (5 - bits)) & 0x1FU]);
  return text;
}

std::optional<uint8_t> Crockford32::ValueOf(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  const size_t at = kAlphabet.find(c);
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<uint8_t>(at);
}

std::optional<std::vector<uint8_t>> Crockford32::Decode(std::string_view text) {
  // Encode ends with 0 to 4 spare bits; a length that leaves 5 or more (1, 3 or 6 characters
  // over a whole byte count) was cut or grown by a character.
  const size_t spareBits = text.size() * 5 % 8;
  if (spareBits >= 5) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() * 5 / 8);
  uint32_t buffer = 0;
  int bits = 0;
  for (const char c : text) {
    const std::optional<uint8_t> value = ValueOf(c);
    if (!value) return std::nullopt;
    buffer = (buffer << 5) | *value;
    bits += 5;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<uint8_t>(buffer >> bits));
    }
  }
  // Left-over bits must be zero padding: "ZW" decodes to 0xFF, while "ZZ" leaves 11 and is
  // rejected.
  if ((buffer & ((1U << bits) - 1U)) != 0) return std::nullopt;
  return bytes;
}

}  // namespace gv
