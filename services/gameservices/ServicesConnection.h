#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/net/HttpClient.h"

namespace gv {

/// The game's line to the game services server: its address, the HTTP client the front end gives
/// (native requests, or the browser's fetch) and the session of the signed-in player, which every
/// call but sign-in and the top read carries. The session token lives in memory only: each launch
/// signs in again with the device key.
class ServicesConnection {
 public:
  /// The answer to a call: the HTTP status (0 when none came) and the body read as JSON (a
  /// discarded value when it is not JSON; {"message": why} when no answer came).
  using Answer = std::function<void(int status, const nlohmann::json& body)>;

  ServicesConnection(HttpClient& http, std::string baseUrl);

  /// Sends method path (below the address, "/v1/...") with a JSON body unless it is null.
  void Call(const std::string& method, const std::string& path, const nlohmann::json& body, Answer answer);
  /// Hands arrived answers to their callbacks; the front end calls it every frame.
  void Poll() { http_.Poll(); }

  const std::string& BaseUrl() const { return baseUrl_; }
  /// Whether a session is held; a call the server answers 401 drops it.
  bool HasSession() const { return !sessionToken_.empty(); }
  void SetSession(std::string token) { sessionToken_ = std::move(token); }

  /// A refusal that sending the same again cannot change: the request itself is at fault (not a
  /// lost session, a timeout or the rate limit).
  static bool IsFinalRefusal(int status) {
    return status >= 400 && status < 500 && status != 401 && status != 408 && status != 429;
  }
  /// "status 409: the cloud copy is at version 2, not 1", "no answer from the server: Connection"
  /// and the like, for log lines.
  static std::string Describe(int status, const nlohmann::json& body);

 private:
  HttpClient& http_;
  std::string baseUrl_;
  std::string sessionToken_;
};

}  // namespace gv
