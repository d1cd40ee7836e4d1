/*
 * Draws random ids and secrets, writes bytes as lower-case hex, reads session tokens back and
 * hashes and compares texts. Making and parsing a token share the same two byte counts, so a token
 * from NewSessionToken passes ParseSessionToken. An empty string from RandomHex signals failure,
 * and callers must test for it before using the text.
 */
#include "app/server/Credentials.h"

#include <algorithm>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace gv {

namespace {

// In hex these become 16 and 64 digits, so a whole token is 16 + 1 + 64 = 81 characters.
constexpr size_t kSessionIdBytes = 8;
constexpr size_t kSecretBytes = 32;

std::string ToHex(const unsigned char* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    // The high half goes first: the byte 0x3A becomes "3a".
    hex += kDigits[bytes[i] >> 4];
    hex += kDigits[bytes[i] & 0xF];
  }
  return hex;
}

bool IsLowerHex(std::string_view text, size_t length) {
  return text.size() == length &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

bool Credentials::IsWellFormedDeviceKey(std::string_view key) {
  return key.size() >= kShortestDeviceKey && key.size() <= kLongestDeviceKey &&
         std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
         });
}

std::string Credentials::RandomHex(size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  // A server that cannot draw secrets must not hand out guessable ones.
  if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) return {};
  return ToHex(buffer.data(), buffer.size());
}

std::optional<Credentials::SessionToken> Credentials::NewSessionToken() {
  SessionToken token{RandomHex(kSessionIdBytes), RandomHex(kSecretBytes)};
  if (token.sessionId.empty() || token.secret.empty()) return std::nullopt;
  return token;
}

std::optional<Credentials::SessionToken> Credentials::ParseSessionToken(std::string_view text) {
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view id = text.substr(0, dot);
  const std::string_view secret = text.substr(dot + 1);
  // The split is at the first dot, so a second one falls into the secret and fails the hex test,
  // as do upper-case digits.
  if (!IsLowerHex(id, kSessionIdBytes * 2) || !IsLowerHex(secret, kSecretBytes * 2)) return std::nullopt;
  return SessionToken{std::string(id), std::string(secret)};
}

std::string Credentials::Digest(std::string_view text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  return ToHex(digest, sizeof digest);
}

bool Credentials::EqualInConstantTime(std::string_view a, std::string_view b) {
  // The sizes must be compared first, because CRYPTO_memcmp reads a.size() bytes from both texts.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace gv
