/*
 * Runs the services' HTTP server on a loopback port and talks to it with real HTTP clients, once
 * for each database kind. The fixture stacks store, API and server on the database its base class
 * opens, and a background thread listens until TearDown. The tests compare the HTTP answers with
 * what the store and the tables hold afterwards. The proxy test builds a second API and server
 * over the same store, because it needs limits of its own.
 */
#include "app/server/ServicesHttpServer.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "core/text/Base64.h"
#include "tests/server/ServicesTestDatabase.h"

namespace gv {
namespace {

using nlohmann::json;
using testing::DatabaseKind;

// Every recording reproduces its score: this test is about what the server keeps, not the replay.
class TrustingTestVerifier final : public ScoreVerifier {
 public:
  ScoreCheck Check(int64_t postedScore, const std::vector<uint8_t>&) override {
    return {ScoreCheck::Outcome::Reproduced, postedScore, ""};
  }
};

class ServicesHttpTest : public testing::ServicesDatabaseTest {
 protected:
  void SetUp() override {
    ServicesDatabaseTest::SetUp();
    // A skip or fatal failure in the base SetUp leaves only that function. Without this check the
    // lines below would dereference a null database_ whenever PostgreSQL is not configured.
    if (IsSkipped() || HasFatalFailure()) return;
    ServicesLimits limits;
    // Every client of this test shares one address.
    limits.perAddress = {1e6, 1e6};
    // The concurrent test needs each of its posts answered 201, so the limit per player must stay
    // out of the way too.
    limits.perPlayer = {1e6, 1e6};
    store_ = std::make_unique<ServicesStore>(*database_);
    api_ = std::make_unique<ServicesApi>(*store_, verifier_, limits, ServicesApi::SystemMilliseconds, nullptr);
    server_ = std::make_unique<ServicesHttpServer>(*api_, limits.maxBodyBytes);
    // Port 0 lets the system pick a free port, and Bind returns the one it got. Binding before the
    // thread starts means port_ is settled before a client reads it.
    port_ = server_->Bind("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    serving_ = std::thread([this] { server_->Listen(); });
  }

  void TearDown() override {
    // Stop comes before join because Listen holds the thread until the server stops. Both are
    // guarded since SetUp may have returned before creating the server or the thread.
    if (server_) server_->Stop();
    if (serving_.joinable()) serving_.join();
    ServicesDatabaseTest::TearDown();
  }

  TrustingTestVerifier verifier_;
  std::unique_ptr<ServicesStore> store_;
  std::unique_ptr<ServicesApi> api_;
  std::unique_ptr<ServicesHttpServer> server_;
  std::thread serving_;
  int port_ = 0;
};

TEST_P(ServicesHttpTest, AThousandConcurrentPostsLoseAndDoubleNothing) {
  constexpr int kPlayers = 100;
  constexpr int kPostsEach = 10;
  constexpr int kThreads = 16;
  std::vector<std::string> tokens(kPlayers);
  std::vector<std::string> players(kPlayers);
  httplib::Client client("127.0.0.1", port_);
  for (int p = 0; p < kPlayers; ++p) {
    // Sign-ins run one after another, so index p ties a token to its player id for the checks
    // further down.
    const auto answer = client.Post("/v1/sign-in", json{{"deviceKey", "concurrent-device-" + std::to_string(p)}}.dump(), "application/json");
    ASSERT_TRUE(answer && answer->status == 200);
    const json body = json::parse(answer->body);
    tokens[p] = body["sessionToken"];
    players[p] = body["playerId"];
  }
  // Post n goes to player n % kPlayers with score n: each player's posts interleave with
  // everyone else's, and each player's best is their last post.
  std::atomic<int> next{0};
  std::atomic<int> taken{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&] {
      httplib::Client poster("127.0.0.1", port_);
      // The atomic increment hands each n to exactly one thread. Post 257, for example, goes to
      // player 57 with score 257, whichever thread draws it.
      for (int n = next++; n < kPlayers * kPostsEach; n = next++) {
        // The cast keeps the low eight bits, so posts 1 and 257 carry the same byte. One player's
        // ten recordings still differ, as their numbers lie 100 to 900 apart in steps of 100, and
        // none of those is a multiple of 256.
        const std::string recording = base64::Encode({static_cast<uint8_t>(n)});
        const httplib::Headers auth = {{"Authorization", "Bearer " + tokens[n % kPlayers]}};
        const auto answer = poster.Post("/v1/leaderboards/main/scores", auth,
                                        json{{"score", n}, {"recording", recording}}.dump(), "application/json");
        if (answer && answer->status == 201) ++taken;
      }
    });
  }
  for (std::thread& poster : posters) poster.join();
  // The two counts catch different faults: taken falls short when a post is refused or unanswered,
  // the row count is off when one answered 201 was lost or stored twice.
  EXPECT_EQ(taken, kPlayers * kPostsEach);
  EXPECT_EQ(RowsOf("score_posts"), kPlayers * kPostsEach);

  // Asking for 1000 entries leaves room beyond the 100 players, so a player listed twice would
  // show in the size.
  const std::optional<std::vector<LeaderboardEntry>> top = store_->TopScores("main", ServicesStore::kAllTime, 1000);
  ASSERT_TRUE(top);
  ASSERT_EQ(top->size(), static_cast<size_t>(kPlayers));
  for (const LeaderboardEntry& entry : *top) {
    const int player = static_cast<int>(std::find(players.begin(), players.end(), entry.playerId) - players.begin());
    // Player 57 posts 57, 157 and so on up to 957, which is 9 * 100 + 57. An unknown id gives
    // index 100 and expects 1000, a score nobody posted, so it fails as well.
    EXPECT_EQ(entry.score, (kPostsEach - 1) * kPlayers + player) << entry.playerId;
  }
  // The served top is the best 50, best first.
  const auto served = client.Get("/v1/leaderboards/main/top?period=today");
  ASSERT_TRUE(served && served->status == 200);
  const json entries = json::parse(served->body)["entries"];
  ASSERT_EQ(entries.size(), 50u);
  EXPECT_EQ(entries[0]["score"], kPlayers * kPostsEach - 1);
  EXPECT_EQ(entries[49]["rank"], 50);
}

TEST_P(ServicesHttpTest, ABodyOverTheLimitIsRefusedUnread) {
  httplib::Client client("127.0.0.1", port_);
  const auto answer = client.Post("/v1/sign-in", std::string(ServicesLimits{}.maxBodyBytes + 1, 'x'), "application/json");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 413);
  EXPECT_EQ(json::parse(answer->body, nullptr, false).value("error", ""), "too-large");
  // No player row shows that the refused body never led to a sign-in.
  EXPECT_EQ(RowsOf("players"), 0);
}

TEST_P(ServicesHttpTest, TheWebPageMayCallFromAnotherOrigin) {
  httplib::Client client("127.0.0.1", port_);
  // A browser sends this OPTIONS request before a cross-origin call with an Authorization header,
  // and makes the call only if the answer allows that header.
  const auto preflight = client.Options("/v1/cloud/GameDataRX", {{"Origin", "https://play.example"}});
  ASSERT_TRUE(preflight);
  EXPECT_EQ(preflight->status, 204);
  EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
  const auto top = client.Get("/v1/leaderboards/main/top", {{"Origin", "https://play.example"}});
  ASSERT_TRUE(top);
  EXPECT_EQ(top->get_header_value("Access-Control-Allow-Origin"), "*");
}

TEST_P(ServicesHttpTest, BehindAProxyTheRateLimitGoesByTheAddressTheProxyAdded) {
  ServicesLimits limits;
  limits.perAddress = {0.001, 2.0};
  ServicesApi api(*store_, verifier_, limits, ServicesApi::SystemMilliseconds, nullptr);
  ServicesHttpServer proxied(api, limits.maxBodyBytes, true);
  const int port = proxied.Bind("127.0.0.1", 0);
  std::thread serving([&] { proxied.Listen(); });
  httplib::Client client("127.0.0.1", port);
  // A request without an answer gives 0, which matches no expected status, so a lost connection
  // fails the check.
  const auto status = [&](const std::string& forwarded) {
    const auto answer = client.Get("/v1/leaderboards/main/top", {{"X-Forwarded-For", forwarded}});
    return answer ? answer->status : 0;
  };
  EXPECT_EQ(status("10.0.0.1"), 200);
  EXPECT_EQ(status("10.0.0.1"), 200);
  EXPECT_EQ(status("10.0.0.1"), 429);
  // A client cannot pass as another by writing its own X-Forwarded-For: the proxy's entry is last.
  EXPECT_EQ(status("10.9.9.9, 10.0.0.1"), 429);
  EXPECT_EQ(status("10.0.0.2"), 200);
  proxied.Stop();
  serving.join();
}

INSTANTIATE_TEST_SUITE_P(Databases, ServicesHttpTest, ::testing::Values(DatabaseKind::Sqlite, DatabaseKind::Postgres),
                         testing::KindName);

}  // namespace
}  // namespace gv
