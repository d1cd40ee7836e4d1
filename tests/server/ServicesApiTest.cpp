/*
 * Checks the services API by handing requests straight to its Handle method, with no HTTP server
 * in between, once on SQLite and once on PostgreSQL. Each test gets a store and an API over the
 * fixture's database, a verifier that reads scores from plain recordings, and a clock that moves
 * only when the test moves it. Expiry, UTC days and rate limits are therefore exact rather than
 * timed. Besides the replies, many tests count table rows, to show that a refused request left
 * nothing behind.
 */
#include "app/server/ServicesApi.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/server/SimulatorScoreVerifier.h"
#include "core/text/Base64.h"
#include "tests/server/ServicesTestDatabase.h"
#include "tests/server/TextScoreVerifier.h"

namespace gv {
namespace {

using nlohmann::json;
using testing::DatabaseKind;

// Requests carry recordings inside JSON, so the bytes are sent as base64 text.
std::string RecordingOf(int64_t score) { return base64::Encode(testing::TextScoreVerifier::RecordingOf(score)); }

constexpr int64_t kChristmasNoonMs = 1'798'200'000'000;  // 2026-12-25 12:00 UTC
constexpr int64_t kDayMs = 24 * 3600 * 1000;

// The status and parsed body of one answer. A body that isn't JSON becomes nlohmann's discarded
// value instead of throwing.
struct Reply {
  int status = 0;
  json body;
};

class ServicesApiTest : public testing::ServicesDatabaseTest {
 protected:
  void SetUp() override {
    ServicesDatabaseTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // looked for here before the database is used.
    if (IsSkipped() || HasFatalFailure()) return;
    store_ = std::make_unique<ServicesStore>(*database_);
    MakeApi(ServicesLimits{});
  }

  // Replaces the API but keeps the store, so players and rows made earlier remain. Without a
  // verifier given it uses the text one. The clock and log callbacks read the fixture at each
  // call, so changing nowMs_ takes effect at once.
  void MakeApi(const ServicesLimits& limits, ScoreVerifier* verifier = nullptr) {
    api_ = std::make_unique<ServicesApi>(*store_, verifier != nullptr ? *verifier : verifier_, limits,
                                         [this] { return nowMs_; }, [this](const std::string& line) { log_ += line + "\n"; });
  }

  // Unless told otherwise all calls come from one address and so share its rate limit. An empty
  // token sends an empty authorization instead of a bare "Bearer ".
  Reply Call(const std::string& method, const std::string& path, const std::string& body = "", const std::string& token = "",
             std::map<std::string, std::string> query = {}, const std::string& address = "10.0.0.1") {
    const ApiResponse response =
        api_->Handle({method, path, std::move(query), body, address, token.empty() ? "" : "Bearer " + token});
    return {response.status, json::parse(response.body, nullptr, false)};
  }

  /// Signs a device in and returns its player id and session token.
  std::pair<std::string, std::string> SignIn(const std::string& deviceKey) {
    const Reply reply = Call("POST", "/v1/sign-in", json{{"deviceKey", deviceKey}}.dump());
    EXPECT_EQ(reply.status, 200) << reply.body;
    return {reply.body.value("playerId", ""), reply.body.value("sessionToken", "")};
  }

  // The recording always matches the score, so a refusal of such a post has another cause. Tests
  // of forged scores write their bodies themselves.
  Reply Post(const std::string& token, int64_t score, const std::string& board = "main", const std::string& tag = "") {
    json body = {{"score", score}, {"recording", RecordingOf(score)}};
    if (!tag.empty()) body["tag"] = tag;
    return Call("POST", "/v1/leaderboards/" + board + "/scores", body.dump(), token);
  }

  /// (player id, score) of the board's top, best first.
  std::vector<std::pair<std::string, int64_t>> Top(const std::string& period = "all", const std::string& board = "main") {
    const Reply reply = Call("GET", "/v1/leaderboards/" + board + "/top", "", "", {{"period", period}});
    EXPECT_EQ(reply.status, 200) << reply.body;
    std::vector<std::pair<std::string, int64_t>> top;
    // Keeps the order of the reply, so comparing the whole vector checks the ranking too.
    for (const json& entry : reply.body["entries"]) top.emplace_back(entry["playerId"], entry["score"]);
    return top;
  }

  int64_t nowMs_ = kChristmasNoonMs;
  std::string log_;
  testing::TextScoreVerifier verifier_;
  std::unique_ptr<ServicesStore> store_;
  std::unique_ptr<ServicesApi> api_;
};

TEST_P(ServicesApiTest, ADeviceKeyKeepsItsPlayerAndEverySignInGetsItsOwnSession) {
  const auto [firstPlayer, firstToken] = SignIn("device-one-0123456789");
  const auto [againPlayer, againToken] = SignIn("device-one-0123456789");
  const auto [otherPlayer, otherToken] = SignIn("device-two-0123456789");
  // Three sign-ins with two keys: the repeated key finds its player again but gets a new token,
  // which gives the two players and three sessions counted below.
  EXPECT_EQ(firstPlayer, againPlayer);
  EXPECT_NE(firstToken, againToken);
  EXPECT_NE(firstPlayer, otherPlayer);
  for (const std::string& token : {firstToken, againToken, otherToken}) {
    EXPECT_EQ(Call("GET", "/v1/cloud/GameDataRX", "", token).status, 404);  // signed in, no copy yet
  }
  // Neither the device key nor a token is written to the log or stored as it is.
  Call("POST", "/v1/sign-in", "{");
  EXPECT_EQ(log_.find("device-one"), std::string::npos);
  EXPECT_EQ(RowsOf("players"), 2);
  EXPECT_EQ(RowsOf("sessions"), 3);
  database_->InTransaction([&](SqlConnection& connection) {
    const SqlResult rows = connection.Run("SELECT device_key_digest FROM players");
    // Both keys begin with "device", so this one search would find either of them stored in the
    // clear.
    for (const SqlRow& row : rows.rows) EXPECT_EQ(row[0]->find("device"), std::string::npos);
    return true;
  });
}

TEST_P(ServicesApiTest, SignInRefusesWhatIsNotADeviceKey) {
  // Each body fails for a reason of its own: not JSON, not an object, a key that is a number, a
  // key too short, one with spaces and one of 129 characters.
  for (const std::string& body : {std::string("not json"), std::string("[]"), std::string(R"({"deviceKey":42})"),
                                  std::string(R"({"deviceKey":"short"})"), std::string(R"({"deviceKey":"has spaces in the key"})"),
                                  json{{"deviceKey", std::string(129, 'k')}}.dump()}) {
    EXPECT_EQ(Call("POST", "/v1/sign-in", body).status, 400) << body;
  }
  EXPECT_EQ(RowsOf("players"), 0);
}

TEST_P(ServicesApiTest, OnlyAValidUnexpiredSessionIsSignedIn) {
  const auto [player, token] = SignIn("device-one-0123456789");
  // A token is a session id and a secret joined by a dot. Splitting it lets the test forge each
  // half separately.
  const std::string sessionId = token.substr(0, token.find('.'));
  std::string wrongSecret = token;
  // Swaps the last character for one that surely differs, whatever the random secret ended in.
  wrongSecret.back() = wrongSecret.back() == '0' ? '1' : '0';
  // Covers no token, text without a dot, a real id with a wrong secret, a real id with an empty
  // secret, and an unknown id with a real secret.
  for (const std::string& forged : {std::string(""), std::string("garbage"), wrongSecret, sessionId + ".",
                                    std::string(16, '0') + "." + token.substr(token.find('.') + 1)}) {
    EXPECT_EQ(Call("GET", "/v1/cloud/GameDataRX", "", forged).status, 401) << forged;
  }
  EXPECT_EQ(Call("GET", "/v1/cloud/GameDataRX", "", token).status, 404);
  // Lands exactly on the end of the lifetime, which already counts as expired: a session is good
  // only while its age is below the limit.
  nowMs_ += ServicesLimits{}.sessionLifetimeMs;
  EXPECT_EQ(Call("GET", "/v1/cloud/GameDataRX", "", token).status, 401);
}

TEST_P(ServicesApiTest, TheTopRanksEachPlayersBestAllTimeAndPerUtcDay) {
  const std::string ann = SignIn("device-ann-0123456789").second;
  const std::string bob = SignIn("device-bob-0123456789").second;
  const std::string cat = SignIn("device-cat-0123456789").second;
  // Signing in again with the same keys yields the ids; the tokens taken above stay valid.
  const std::string annId = SignIn("device-ann-0123456789").first;
  const std::string bobId = SignIn("device-bob-0123456789").first;
  const std::string catId = SignIn("device-cat-0123456789").first;
  EXPECT_EQ(Post(ann, 500).status, 201);
  EXPECT_EQ(Post(bob, 900, "main", "4660").status, 201);
  EXPECT_EQ(Post(ann, 300).status, 201);  // a worse score leaves Ann's best
  // From noon to noon, so the clock is now on 26 December, and "today" no longer covers the first
  // three posts.
  nowMs_ += kDayMs;
  EXPECT_EQ(Post(cat, 900).status, 201);  // ties Bob, but later
  EXPECT_EQ(Post(ann, 100).status, 201);

  using Top = std::vector<std::pair<std::string, int64_t>>;
  // Over all days Bob's 900 stands above Cat's equal 900 because it came first, and Ann counts
  // with 500. Today has only Cat's 900 and Ann's 100, while the 25th has Bob's 900 and Ann's 500.
  // The local alias hides the method of the same name, hence this->.
  EXPECT_EQ(this->Top("all"), (Top{{bobId, 900}, {catId, 900}, {annId, 500}}));
  EXPECT_EQ(this->Top("today"), (Top{{catId, 900}, {annId, 100}}));
  EXPECT_EQ(this->Top("2026-12-25"), (Top{{bobId, 900}, {annId, 500}}));
  // A board nobody has posted to answers with an empty list and status 200, not with an error.
  EXPECT_TRUE(this->Top("all", "daily").empty());

  const Reply reply = Call("GET", "/v1/leaderboards/main/top", "", "", {{"count", "1"}});
  ASSERT_EQ(reply.body["entries"].size(), 1u);
  EXPECT_EQ(reply.body["entries"][0]["rank"], 1);
  EXPECT_EQ(reply.body["entries"][0]["tag"], "4660");
  // All five accepted posts are stored, including Ann's 300 and 100 that don't improve her best.
  // The ranking per day depends on them: her 100 is what puts her on today's board.
  EXPECT_EQ(RowsOf("score_posts"), 5);
  for (const auto& [key, value] : std::map<std::string, std::string>{
           {"count", "51"}, {"count", "0"}, {"count", "ten"}, {"period", "yesterday"}, {"period", "2026-1-1"}}) {
    EXPECT_EQ(Call("GET", "/v1/leaderboards/main/top", "", "", {{key, value}}).status, 400) << key << "=" << value;
  }
}

TEST_P(ServicesApiTest, ARefusedScoreChangesNothing) {
  const std::string token = SignIn("device-ann-0123456789").second;
  struct Case {
    const char* what;
    std::string body;
    int status;
  };
  // The recording is well-formed base64 and the score is valid, so only the size, over 300 KB, can
  // be the reason for the 413.
  const std::string huge = json{{"score", 1}, {"recording", std::string(300 * 1024, 'A')}}.dump();
  // 400 means the request itself is malformed, and 422 that it was readable but its recording
  // didn't prove the score. So bytes 1, 2, 3 in proper base64 give 422, while "%%%%" gives 400.
  // The tag 18446744073709551616 is 2 to the power of 64, one more than 64 bits can hold.
  const std::vector<Case> cases = {
      {"forged: the recording replays to less", json{{"score", 99999}, {"recording", RecordingOf(120)}}.dump(), 422},
      {"a recording that is no recording", json{{"score", 5}, {"recording", base64::Encode({1, 2, 3})}}.dump(), 422},
      {"no recording", R"({"score":5})", 400},
      {"a recording that is not base64", R"({"score":5,"recording":"%%%%"})", 400},
      {"a negative score", json{{"score", -5}, {"recording", RecordingOf(-5)}}.dump(), 400},
      {"a score that is not a whole number", json{{"score", 5.5}, {"recording", RecordingOf(5)}}.dump(), 400},
      {"a tag that is not a 64-bit number", json{{"score", 5}, {"tag", "18446744073709551616"}, {"recording", RecordingOf(5)}}.dump(), 400},
      {"malformed JSON", R"({"score":5,)", 400},
      {"a huge body", huge, 413},
  };
  for (const Case& c : cases) {
    const Reply reply = Call("POST", "/v1/leaderboards/main/scores", c.body, token);
    EXPECT_EQ(reply.status, c.status) << c.what;
    EXPECT_TRUE(reply.body.contains("message")) << c.what;
  }
  EXPECT_EQ(Post("", 5).status, 401);
  // The slash splits the name into two path segments, so no route matches and the answer is 404.
  // The name of 65 characters below does reach the route and is refused there as too long.
  EXPECT_EQ(Post(token, 5, "no/such").status, 404);
  EXPECT_EQ(Post(token, 5, std::string(65, 'b')).status, 400);
  EXPECT_EQ(RowsOf("score_posts"), 0);
  EXPECT_TRUE(Top().empty());
}

TEST_P(ServicesApiTest, WithoutReplaysEveryScoreIsRefusedAsUncheckable) {
  // No program exists at this path, so no replay can run.
  SimulatorScoreVerifier noReplays({"/no/such/simulator"});
  MakeApi(ServicesLimits{}, &noReplays);
  const Reply reply = Post(SignIn("device-ann-0123456789").second, 500);
  // The recording does match its score, and the text verifier would have taken it. The 503 says
  // that the score couldn't be checked, which is different from the 422 of one that was checked
  // and failed.
  EXPECT_EQ(reply.status, 503);
  EXPECT_EQ(reply.body["error"], "verification-unavailable");
  EXPECT_EQ(RowsOf("score_posts"), 0);
}

TEST_P(ServicesApiTest, ACloudWriteMustBeBasedOnTheServersCopy) {
  const std::string phone = SignIn("device-ann-0123456789").second;
  const std::string other = SignIn("device-bob-0123456789").second;
  // Both tokens write under the same name, so what keeps the copies apart is the player behind the
  // token.
  const auto write = [&](const std::string& token, int64_t base, const std::string& data) {
    return Call("PUT", "/v1/cloud/GameDataRX", json{{"baseVersion", base}, {"data", data}}.dump(), token);
  };
  EXPECT_EQ(Call("GET", "/v1/cloud/GameDataRX", "", phone).status, 404);
  // Base 0 stands for "no copy seen yet" and is right only for the first write. Each accepted
  // write raises the version by one.
  EXPECT_EQ(write(phone, 0, "_V_:1:Coins:10:").body["version"], 1);
  EXPECT_EQ(write(phone, 1, "_V_:1:Coins:20:").body["version"], 2);
  // A second device that last saw version 1 is refused and told what the cloud holds.
  const Reply conflict = write(phone, 1, "_V_:1:Coins:15:");
  EXPECT_EQ(conflict.status, 409);
  EXPECT_EQ(conflict.body["version"], 2);
  EXPECT_EQ(conflict.body["data"], "_V_:1:Coins:20:");
  // The base must equal the server's version, 2 here. Zero is refused once a copy exists, and so
  // is 7, which is ahead of it.
  EXPECT_EQ(write(phone, 0, "_V_:1:Coins:1:").status, 409);
  EXPECT_EQ(write(phone, 7, "_V_:1:Coins:1:").status, 409);
  // The base is right this time, so the refusal comes from the data: empty, holding a control
  // character, or 200 KB long.
  for (const std::string& bad : {std::string(""), std::string("tab\there"), std::string(200 * 1024, 'x')}) {
    EXPECT_NE(write(phone, 2, bad).status, 200);
  }
  // A missing baseVersion is an error and isn't read as 0, which would claim a first write.
  EXPECT_EQ(Call("PUT", "/v1/cloud/GameDataRX", R"({"data":"_V_:1:"})", phone).status, 400);

  // After all the refusals the copy is still the second write, at version 2.
  const Reply read = Call("GET", "/v1/cloud/GameDataRX", "", phone);
  EXPECT_EQ(read.body["version"], 2);
  EXPECT_EQ(read.body["data"], "_V_:1:Coins:20:");
  // Each player has a copy of their own.
  EXPECT_EQ(Call("GET", "/v1/cloud/GameDataRX", "", other).status, 404);
  EXPECT_EQ(write(other, 0, "_V_:1:Coins:5:").body["version"], 1);
}

TEST_P(ServicesApiTest, RequestsAreRateLimitedPerAddressAndPerPlayer) {
  ServicesLimits limits;
  // The first number is what comes back per second, the second the burst that can be spent at
  // once.
  limits.perAddress = {2.0, 4.0};
  limits.perPlayer = {1.0, 2.0};
  MakeApi(limits);
  const auto [player, token] = SignIn("device-ann-0123456789");  // one of the address's four
  EXPECT_EQ(Post(token, 10).status, 201);
  EXPECT_EQ(Post(token, 20).status, 201);
  // This refused post still costs the address one request. With the sign-in and the two accepted
  // posts that makes four, which is why the next call is refused for the address.
  EXPECT_EQ(Post(token, 30).status, 429);  // the player's burst of two is spent
  EXPECT_EQ(Call("GET", "/v1/leaderboards/main/top").status, 429);  // and the address's four
  EXPECT_EQ(Call("GET", "/v1/leaderboards/main/top", "", "", {}, "10.0.0.2").status, 200);
  nowMs_ += 1000;  // two more for the address, one more for the player
  EXPECT_EQ(Post(token, 40).status, 201);
  // Reading the top spends the second of the address's two regained requests, after the post of
  // 40. The refused 30 is missing from the rows, which hold 10, 20 and 40.
  EXPECT_EQ(Top(), (std::vector<std::pair<std::string, int64_t>>{{player, 40}}));
  EXPECT_EQ(RowsOf("score_posts"), 3);
}

TEST_P(ServicesApiTest, UnknownPathsAndMethodsAreRefused) {
  // A known path with the wrong method gives 405, an unknown path 404. No token is sent, so the
  // 405 for the cloud path shows that the method is judged before the session.
  EXPECT_EQ(Call("GET", "/v1/sign-in").status, 405);
  EXPECT_EQ(Call("DELETE", "/v1/cloud/GameDataRX").status, 405);
  EXPECT_EQ(Call("GET", "/v1/leaderboards/main/scores").status, 405);
  EXPECT_EQ(Call("GET", "/v2/anything").status, 404);
  EXPECT_EQ(Call("GET", "/").status, 404);
}

// Runs every test above once per database, so both must give the same ranking, versions and row
// counts.
INSTANTIATE_TEST_SUITE_P(Databases, ServicesApiTest, ::testing::Values(DatabaseKind::Sqlite, DatabaseKind::Postgres),
                         testing::KindName);

}  // namespace
}  // namespace gv
