/*
 * Answers the HTTP requests for sign-in, leaderboards and cloud copies of saved games. Handle
 * passes a request through the limits, the route and the session check, then to one handler, which
 * validates the input, calls the store and turns the outcome into a JSON answer. Refusals go
 * through Refuse, which logs them and gives them a common shape. The time is read once per request
 * and handed down, so limits, expiry and dates within a request agree.
 */
#include "app/server/ServicesApi.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/server/Credentials.h"
#include "core/text/Base64.h"

namespace gv {

namespace {

using nlohmann::json;

// Leaderboard and saved-game names: what the game configures, nothing that needs escaping.
bool IsWellFormedName(std::string_view name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' || c == '.';
  });
}

// A packed context tag: the decimal text of an unsigned 64-bit number.
bool IsWellFormedTag(std::string_view tag) {
  // from_chars accepts no space or sign here and reports overflow: "18446744073709551615" passes
  // and "18446744073709551616" does not. The end test refuses trailing text such as "12x".
  uint64_t value = 0;
  const auto [end, problem] = std::from_chars(tag.data(), tag.data() + tag.size(), value);
  return !tag.empty() && problem == std::errc() && end == tag.data() + tag.size();
}

// Empty text passes, so a caller that needs content must test for that itself, as WriteCloud does.
bool IsPrintableAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

bool IsUtcDay(std::string_view text) {
  // The length is tested first, which keeps the two index reads in range. This looks at the shape
  // of the text, not at the calendar.
  return text.size() == 10 && text[4] == '-' && text[7] == '-' &&
         std::all_of(text.begin(), text.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
}

ApiResponse Answer(int status, const json& body) { return {status, body.dump()}; }

// A whole number JSON holds exactly (scores stay far below 2^53).
std::optional<int64_t> WholeNumber(const json& body, const char* field) {
  // Only a number written as an integer counts: 5 is taken, while 5.0 and "5" give nothing.
  const auto found = body.find(field);
  if (found == body.end() || !found->is_number_integer()) return std::nullopt;
  return found->get<int64_t>();
}

// A missing field and one of another type both give nothing; a caller that must tell them apart
// asks contains first, as PostScore does for the tag.
std::optional<std::string> Text(const json& body, const char* field) {
  const auto found = body.find(field);
  if (found == body.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// What the path names: its parts between slashes.
std::vector<std::string_view> PartsOf(std::string_view path) {
  // The parts are views into the path, so its text must outlive them. Leading, doubled and
  // trailing slashes make no empty parts: "/v1//cloud/a/" gives "v1", "cloud" and "a".
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    if (path.front() == '/') {
      path.remove_prefix(1);
      continue;
    }
    const size_t slash = path.find('/');
    parts.push_back(path.substr(0, slash));
    // The rest keeps its leading slash, which the next round strips; without a slash this was the
    // last part.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash);
  }
  return parts;
}

}  // namespace

ServicesApi::ServicesApi(ServicesStore& store, ScoreVerifier& verifier, ServicesLimits limits, Clock clock, Log log)
    : store_(store),
      verifier_(verifier),
      limits_(limits),
      clock_(std::move(clock)),
      log_(std::move(log)),
      addressLimiter_(limits.perAddress),
      playerLimiter_(limits.perPlayer) {}

std::string ServicesApi::UtcDay(int64_t millisecondsSince1970) {
  // floor goes to the earlier day even before 1970: -1 ms is 1969-12-31, where a plain cast would
  // round towards zero and give 1970-01-01. 86,400,000 ms is 1970-01-02.
  const std::chrono::sys_days day =
      std::chrono::floor<std::chrono::days>(std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(millisecondsSince1970)));
  const std::chrono::year_month_day date(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

// Uses the wall clock, not the steady one, because session expiry and score days are stored and
// must still mean the same after a restart.
int64_t ServicesApi::SystemMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

ApiResponse ServicesApi::Refuse(const ApiRequest& request, int status, const std::string& code, const std::string& message,
                                json extra) const {
  // The path names a board or a saved game at most; keys and tokens travel in bodies and headers,
  // which are never logged.
  if (log_) log_(request.method + " " + request.path + " from " + request.address + ": " + std::to_string(status) + " " + code);
  // These are set after the caller's extra fields, so an extra field of the same name cannot
  // replace them.
  extra["error"] = code;
  extra["message"] = message;
  return Answer(status, extra);
}

ApiResponse ServicesApi::Handle(const ApiRequest& request) {
  const int64_t now = clock_();
  // This comes first, so requests that are refused further down, such as those for unknown paths,
  // also use up the address's tokens.
  if (!addressLimiter_.Allow(request.address, now)) {
    return Refuse(request, 429, "rate-limited", "too many requests from this address; try again in a moment");
  }
  // Tested before a handler parses the body, so the parser's work is bounded.
  if (request.body.size() > limits_.maxBodyBytes) {
    return Refuse(request, 413, "too-large", "the request body is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes");
  }
  const std::vector<std::string_view> parts = PartsOf(request.path);
  // Matches the path part by part; an empty expected part accepts whatever the path holds there.
  const auto route = [&](std::initializer_list<std::string_view> shape) {
    if (parts.size() != shape.size()) return false;
    size_t i = 0;
    for (std::string_view expected : shape) {
      if (!expected.empty() && parts[i] != expected) return false;
      ++i;
    }
    return true;
  };
  const auto wrongMethod = [&] { return Refuse(request, 405, "method-not-allowed", request.method + " is not served here"); };

  if (route({"v1", "sign-in"})) return request.method == "POST" ? SignIn(request, now) : wrongMethod();
  const bool scores = route({"v1", "leaderboards", "", "scores"});
  const bool top = route({"v1", "leaderboards", "", "top"});
  const bool cloud = route({"v1", "cloud", ""});
  if (!scores && !top && !cloud) return Refuse(request, 404, "not-found", "no such resource");
  // Each of the three shapes has at least three parts, so this index exists.
  const std::string name(parts[2]);
  if (!IsWellFormedName(name)) return Refuse(request, 400, "bad-name", "names are 1 to 64 letters, digits, '-', '_' or '.'");
  // Answered before the session check: reading a leaderboard needs no sign-in and counts only
  // against the address.
  if (top) return request.method == "GET" ? TopScores(name, request, now) : wrongMethod();
  // The method is settled before the session, so a wrong one gets 405 rather than 401 and costs no
  // store lookup.
  if (scores && request.method != "POST") return wrongMethod();
  if (cloud && request.method != "GET" && request.method != "PUT") return wrongMethod();

  const std::optional<std::string> playerId = Authenticate(request, now);
  if (!playerId) return Refuse(request, 401, "not-signed-in", "sign in first: the session is missing, unknown or expired");
  // This can only follow the session check, which supplies the key. A player who comes from
  // several addresses still draws on one bucket.
  if (!playerLimiter_.Allow(*playerId, now)) {
    return Refuse(request, 429, "rate-limited", "too many requests from this player; try again in a moment");
  }
  if (scores) return PostScore(name, request, *playerId, now);
  // For the cloud route only GET and PUT get this far, so what is not GET is a PUT.
  return request.method == "GET" ? ReadCloud(name, request, *playerId) : WriteCloud(name, request, *playerId, now);
}

// Whatever fails here gives the same empty result, so the 401 does not tell a missing token from
// an unknown, wrong or expired one.
std::optional<std::string> ServicesApi::Authenticate(const ApiRequest& request, int64_t now) {
  constexpr std::string_view kBearer = "Bearer ";
  if (!request.authorization.starts_with(kBearer)) return std::nullopt;
  const std::optional<Credentials::SessionToken> token =
      Credentials::ParseSessionToken(std::string_view(request.authorization).substr(kBearer.size()));
  if (!token) return std::nullopt;
  const std::optional<StoredSession> session = store_.FindSession(token->sessionId);
  if (!session) return std::nullopt;
  // The store holds only the secret's digest, so the given secret is hashed and the two hex
  // digests are compared.
  const bool matches = Credentials::EqualInConstantTime(Credentials::Digest(token->secret), session->secretDigest);
  // A session whose expiry equals now has already ended.
  if (!matches || session->expiresAtMs <= now) return std::nullopt;
  return session->playerId;
}

ApiResponse ServicesApi::SignIn(const ApiRequest& request, int64_t now) {
  // With exceptions turned off, malformed text parses to a discarded value, which is not an
  // object, so the next test covers both bad JSON and JSON of another kind.
  const json body = json::parse(request.body, nullptr, false);
  if (!body.is_object()) return Refuse(request, 400, "malformed", "the body is not a JSON object");
  const std::optional<std::string> deviceKey = Text(body, "deviceKey");
  if (!deviceKey || !Credentials::IsWellFormedDeviceKey(*deviceKey)) {
    return Refuse(request, 400, "bad-device-key", "deviceKey must be 16 to 128 letters, digits, '-' or '_'");
  }
  const std::string newPlayerId = Credentials::RandomHex(8);
  const std::optional<Credentials::SessionToken> token = Credentials::NewSessionToken();
  // Tested before the store is touched, so a failed draw leaves no player or session behind.
  if (newPlayerId.empty() || !token) return Refuse(request, 503, "unavailable", "no secure random bytes to sign in with");
  // The session and the answer use the id the store returns, which need not be the one drawn
  // above.
  const std::optional<std::string> playerId = store_.PlayerForDevice(Credentials::Digest(*deviceKey), newPlayerId, now);
  // The session is added only once there is a player id. Only the secret's digest is stored, so
  // the answer below is the one place where the whole token is given out.
  if (!playerId || !store_.AddSession(token->sessionId, {*playerId, Credentials::Digest(token->secret), now + limits_.sessionLifetimeMs})) {
    return Refuse(request, 503, "storage-unavailable", "the records could not be reached; try again later");
  }
  return Answer(200, {{"playerId", *playerId}, {"sessionToken", token->Text()}});
}

// The checks run from cheap to costly: fields, base64 and size first, then the replay. Nothing is
// recorded until the replay has reproduced the posted score.
ApiResponse ServicesApi::PostScore(const std::string& board, const ApiRequest& request, const std::string& playerId,
                                   int64_t now) {
  const json body = json::parse(request.body, nullptr, false);
  if (!body.is_object()) return Refuse(request, 400, "malformed", "the body is not a JSON object");
  const std::optional<int64_t> score = WholeNumber(body, "score");
  if (!score || *score < 0) return Refuse(request, 400, "bad-score", "score must be a whole number of at least 0");
  // The tag stays empty when the body has none, and TopScores then leaves the field out. A tag
  // that is present must be well formed; it is refused, not ignored.
  std::string tag;
  if (body.contains("tag")) {
    const std::optional<std::string> given = Text(body, "tag");
    if (!given || !IsWellFormedTag(*given)) return Refuse(request, 400, "bad-tag", "tag must be the decimal text of an unsigned 64-bit number");
    tag = *given;
  }
  const std::optional<std::string> recordingText = Text(body, "recording");
  if (!recordingText) return Refuse(request, 400, "no-recording", "a score carries the recording of its run");
  const std::optional<std::vector<uint8_t>> recording = base64::Decode(*recordingText);
  if (!recording) return Refuse(request, 400, "bad-recording", "recording must be base64 text");
  // The limit is on the decoded bytes, not the base64 text: a recording of 3,000 bytes arrives as
  // 4,000 characters.
  if (recording->size() > limits_.maxRecordingBytes) {
    return Refuse(request, 413, "too-large", "the recording is larger than " + std::to_string(limits_.maxRecordingBytes) + " bytes");
  }
  const ScoreCheck check = verifier_.Check(*score, *recording);
  // Only Reproduced leaves the switch; the other outcomes return. A 422 lays the refusal on the
  // score or its recording, a 503 on this server.
  switch (check.outcome) {
    case ScoreCheck::Outcome::Reproduced:
      break;
    case ScoreCheck::Outcome::Differs:
      return Refuse(request, 422, "score-not-reproduced",
                    "the recording replays to " + std::to_string(check.replayedScore) + ", not " + std::to_string(*score));
    case ScoreCheck::Outcome::Unreadable:
      return Refuse(request, 422, "recording-unreadable", "the recording could not be replayed: " + check.detail);
    case ScoreCheck::Outcome::Unavailable:
      return Refuse(request, 503, "verification-unavailable", "scores cannot be checked on this server: " + check.detail);
  }
  const std::string postId = Credentials::RandomHex(12);
  if (postId.empty()) return Refuse(request, 503, "unavailable", "no random bytes for the post's id");
  // The day comes from the server's clock, and from the same moment as the timestamp, so the two
  // agree even around midnight. The recording is kept as the posted base64 text, not as the
  // decoded bytes.
  const ScorePost post{postId, playerId, board, UtcDay(now), *score, tag, *recordingText, now};
  if (!store_.RecordScore(post)) return Refuse(request, 503, "storage-unavailable", "the records could not be reached; try again later");
  return Answer(201, {{"score", *score}, {"day", post.day}});
}

ApiResponse ServicesApi::TopScores(const std::string& board, const ApiRequest& request, int64_t now) {
  std::string period = ServicesStore::kAllTime;
  if (const auto asked = request.query.find("period"); asked != request.query.end()) {
    // "today" becomes a date before the check, so the answer's period names the actual day.
    period = asked->second == "today" ? UtcDay(now) : asked->second;
    if (period != ServicesStore::kAllTime && !IsUtcDay(period)) {
      return Refuse(request, 400, "bad-period", "period is \"all\", \"today\" or a UTC day YYYY-MM-DD");
    }
  }
  // Without a count in the query, the largest allowed number is asked for.
  int count = limits_.largestTop;
  if (const auto asked = request.query.find("count"); asked != request.query.end()) {
    const std::string& text = asked->second;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), count);
    // Text that is no number, has something after it ("10x") or overflows an int is refused, as is
    // a number outside the range, so the store gets a count from 1 to largestTop.
    if (problem != std::errc() || end != text.data() + text.size() || count < 1 || count > limits_.largestTop) {
      return Refuse(request, 400, "bad-count", "count is 1 to " + std::to_string(limits_.largestTop));
    }
  }
  const std::optional<std::vector<LeaderboardEntry>> entries = store_.TopScores(board, period, count);
  if (!entries) return Refuse(request, 503, "storage-unavailable", "the records could not be reached; try again later");
  // Starting from an array makes a board without entries answer [] rather than null.
  json list = json::array();
  for (const LeaderboardEntry& entry : *entries) {
    json item = {{"playerId", entry.playerId}, {"rank", entry.rank}, {"score", entry.score}};
    if (!entry.tag.empty()) item["tag"] = entry.tag;
    list.push_back(std::move(item));
  }
  return Answer(200, {{"period", period}, {"entries", std::move(list)}});
}

ApiResponse ServicesApi::ReadCloud(const std::string& name, const ApiRequest& request, const std::string& playerId) {
  const CloudRead read = store_.ReadCloud(playerId, name);
  // Two kinds of absence are kept apart: a failed read is a 503, while a good read without a copy
  // is the 404 below.
  if (!read.ok) return Refuse(request, 503, "storage-unavailable", "the records could not be reached; try again later");
  // Built with Answer rather than Refuse, so a player who has no copy yet is not logged as a
  // refusal. WriteCloud accepts the version 0 given here as a baseVersion.
  if (!read.copy) return Answer(404, {{"error", "no-copy"}, {"message", "there is no cloud copy of that name yet"}, {"version", 0}});
  return Answer(200, {{"version", read.copy->version}, {"data", read.copy->data}});
}

ApiResponse ServicesApi::WriteCloud(const std::string& name, const ApiRequest& request, const std::string& playerId,
                                    int64_t now) {
  const json body = json::parse(request.body, nullptr, false);
  if (!body.is_object()) return Refuse(request, 400, "malformed", "the body is not a JSON object");
  const std::optional<int64_t> baseVersion = WholeNumber(body, "baseVersion");
  const std::optional<std::string> data = Text(body, "data");
  if (!baseVersion || *baseVersion < 0) return Refuse(request, 400, "bad-version", "baseVersion must be a whole number of at least 0");
  // Missing, empty and non-ASCII data get the same refusal. What passes has one byte per
  // character, so the size below is also its length.
  if (!data || data->empty() || !IsPrintableAscii(*data)) return Refuse(request, 400, "bad-data", "data must be printable ASCII text");
  if (data->size() > limits_.maxCloudBytes) {
    return Refuse(request, 413, "too-large", "the copy is larger than " + std::to_string(limits_.maxCloudBytes) + " bytes");
  }
  // The base version goes to the store along with the data, and the store decides on a conflict.
  // This handler does not read the version first, since another write could come between such a
  // read and the write.
  const CloudWrite write = store_.WriteCloud(playerId, name, *baseVersion, *data, now);
  switch (write.outcome) {
    case CloudWrite::Outcome::Written:
      return Answer(200, {{"version", write.current.version}});
    case CloudWrite::Outcome::Conflict:
      // The answer carries the current version and data, so the client can settle the conflict
      // without a second request.
      return Refuse(request, 409, "version-conflict",
                    "the cloud copy is at version " + std::to_string(write.current.version) + ", not " +
                        std::to_string(*baseVersion),
                    {{"version", write.current.version}, {"data", write.current.data}});
    case CloudWrite::Outcome::Failed:
      // Leaves the switch for the shared 503 below, which also gives the function a return on
      // every path.
      break;
  }
  return Refuse(request, 503, "storage-unavailable", "the records could not be reached; try again later");
}

}  // namespace gv
