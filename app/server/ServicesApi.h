#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/server/RateLimiter.h"
#include "app/server/ScoreVerifier.h"
#include "app/server/ServicesStore.h"

namespace gv {

/// A request as the HTTP layer hands it over.
struct ApiRequest {
  std::string method;  ///< "GET", "POST", "PUT"
  std::string path;    ///< without the query
  std::map<std::string, std::string> query;
  std::string body;
  std::string address;        ///< the peer's network address, for its rate limit
  std::string authorization;  ///< the Authorization header, "Bearer <session token>"
};

struct ApiResponse {
  int status = 200;
  std::string body;  ///< JSON
};

struct ServicesLimits {
  size_t maxBodyBytes = 256 * 1024;      ///< a request body; larger is refused before it is read
  size_t maxRecordingBytes = 64 * 1024;  ///< a score's recording (a 10-minute run is a few kilobytes)
  size_t maxCloudBytes = 128 * 1024;     ///< a cloud copy (the game data string is a few kilobytes)
  RateLimit perAddress{50.0, 100.0};     ///< every request of one network address
  RateLimit perPlayer{5.0, 20.0};        ///< a signed-in player's requests
  int64_t sessionLifetimeMs = int64_t{30} * 24 * 3600 * 1000;
  int largestTop = 50;  ///< entries a top read may ask for
};

/// The services' HTTP/JSON interface, apart from any HTTP library, so it runs the same under the
/// server, the tests and the benchmark:
///
///   POST /v1/sign-in                     {"deviceKey"}                 -> {"playerId", "sessionToken"}
///   POST /v1/leaderboards/BOARD/scores   {"score", "tag"?, "recording"} -> 201 {"score"}
///   GET  /v1/leaderboards/BOARD/top?period=all|today|YYYY-MM-DD&count=N -> {"period", "entries"}
///   GET  /v1/cloud/NAME                                                  -> {"version", "data"}
///   PUT  /v1/cloud/NAME                  {"baseVersion", "data"}        -> {"version"}
///
/// Everything but sign-in and the top read takes "Authorization: Bearer TOKEN". Refusals carry
/// {"error": code, "message": why} with 400 (malformed), 401 (no valid session), 404, 405, 409 (a
/// cloud write not based on the server's copy; the body holds that copy), 413 (too large), 422 (a
/// score its recording does not reproduce), 429 (rate limit) or 503 (storage or replays
/// unavailable). A refused request changes nothing.
class ServicesApi {
 public:
  using Clock = std::function<int64_t()>;  ///< milliseconds since 1970, UTC
  using Log = std::function<void(const std::string&)>;

  ServicesApi(ServicesStore& store, ScoreVerifier& verifier, ServicesLimits limits, Clock clock, Log log);

  ApiResponse Handle(const ApiRequest& request);

  /// "YYYY-MM-DD" of the UTC day holding the moment.
  static std::string UtcDay(int64_t millisecondsSince1970);
  /// The current time, for the Clock of a running server.
  static int64_t SystemMilliseconds();

 private:
  ApiResponse SignIn(const ApiRequest& request, int64_t now);
  ApiResponse PostScore(const std::string& board, const ApiRequest& request, const std::string& playerId, int64_t now);
  ApiResponse TopScores(const std::string& board, const ApiRequest& request, int64_t now);
  ApiResponse ReadCloud(const std::string& name, const ApiRequest& request, const std::string& playerId);
  ApiResponse WriteCloud(const std::string& name, const ApiRequest& request, const std::string& playerId, int64_t now);
  /// The player of the request's session token; nothing when it is missing, unknown or expired.
  std::optional<std::string> Authenticate(const ApiRequest& request, int64_t now);
  /// Logs the refusal (never a key or token) and answers {"error", "message"} and the extra fields.
  ApiResponse Refuse(const ApiRequest& request, int status, const std::string& code, const std::string& message,
                     nlohmann::json extra = nlohmann::json::object()) const;

  ServicesStore& store_;
  ScoreVerifier& verifier_;
  ServicesLimits limits_;
  Clock clock_;
  Log log_;
  RateLimiter addressLimiter_;
  RateLimiter playerLimiter_;
};

}  // namespace gv
