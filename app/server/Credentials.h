#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gv {

/// The secrets of sign-in: a device key (the client's own random text, the only thing that names
/// a player's device), the session tokens the server hands out, and their digests, which are all
/// the store ever keeps. Neither a key nor a token is ever written to a log or a table.
///
/// A session token reads "<session id>.<secret>": the id finds the session's row, the secret is
/// checked against the row's digest in constant time, so the time a refusal takes tells nothing of
/// how much of a guessed secret was right.
class Credentials {
 public:
  /// Device keys are 16 to 128 characters of letters, digits, '-' and '_'.
  static constexpr size_t kShortestDeviceKey = 16;
  static constexpr size_t kLongestDeviceKey = 128;

  struct SessionToken {
    std::string sessionId;
    std::string secret;
    std::string Text() const { return sessionId + "." + secret; }
  };

  static bool IsWellFormedDeviceKey(std::string_view key);
  /// Lower-case hex of `bytes` random bytes from the operating system's secure source; empty when
  /// that source fails.
  static std::string RandomHex(size_t bytes);
  /// A new session: a 16-hex-digit id and a 256-bit secret; nothing when no secure random bytes
  /// could be drawn.
  static std::optional<SessionToken> NewSessionToken();
  /// The token's two parts, or nothing when it is not shaped like one of ours.
  static std::optional<SessionToken> ParseSessionToken(std::string_view text);
  /// Lower-case hex SHA-256 of text.
  static std::string Digest(std::string_view text);
  /// Whether a and b are equal, in a time that depends only on their lengths.
  static bool EqualInConstantTime(std::string_view a, std::string_view b);
};

}  // namespace gv
