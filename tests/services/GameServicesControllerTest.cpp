/*
 * Drives the shared game services controller with a fake service whose sign-in and score loads
 * stay open until the test answers them. That lets a test look at the controller between a request
 * and its answer, and choose success, failure or odd data. Requests go from the controller to the
 * installed client, answers come back through the stored callbacks, and the results are read from
 * the caller's own callback, the client's records and the log. One test installs no client at all,
 * to see how the controller answers then.
 */
#include <gtest/gtest.h>

#include "core/engine/Engine.h"
#include "core/log/DevLog.h"
#include "services/gameservices/GameServiceClient.h"
#include "services/gameservices/GameServicesController.h"

namespace gv {
namespace {

/// A game service that holds its answers until the test gives them.
class HeldAnswersClient final : public GameServiceClient {
 public:
  void Activate(bool debugLogging) override { activatedWithLogging = debugLogging; }
  void AuthenticateLocalPlayer(std::function<void(bool)> answer) override { signIn = std::move(answer); }
  GameServicePlayer LocalPlayer() const override { return {"player-1", "Local Skater", true, false}; }
  void ReportScore(const std::string& leaderboardId, long long score, const std::optional<std::string>& tag,
                   std::function<void(bool)> answer) override {
    // Posts are the exception to holding answers: the score is recorded and success reported
    // before this call returns.
    posts.push_back({leaderboardId, score, tag});
    answer(true);
  }
  void LoadTopScores(const std::string& /*leaderboardId*/, int /*count*/,
                     std::function<void(const GameServiceScores&)> answer) override {
    // Callbacks are kept in the order of the requests, so loads[0] answers the first one. Board
    // and count are ignored, because the test supplies the rows itself.
    loads.push_back(std::move(answer));
  }
  void ShowLeaderboards() override { ++shown; }

  // The defaulted comparison lets a test check the whole list of posts in one expectation,
  // including whether a tag was sent at all.
  struct Post {
    std::string leaderboardId;
    long long score;
    std::optional<std::string> tag;
    bool operator==(const Post&) const = default;
  };
  // Stays unset until Activate is called, which keeps "never activated" apart from "activated
  // without logging".
  std::optional<bool> activatedWithLogging;
  std::function<void(bool)> signIn;
  std::vector<Post> posts;
  std::vector<std::function<void(const GameServiceScores&)>> loads;
  int shown = 0;
};

TEST(GameServicesControllerTest, SignInAnswersTheCallerFirstAndScoresCarryTheirContextAsDecimalText) {
  Engine engine;
  HeldAnswersClient client;
  GameServiceClient::Install(&client);
  GameServicesController& services = GameServicesController::Shared();

  std::optional<bool> seenByCaller;
  // Starts as true so that the check for false passes only if the callback ran and saw the
  // controller still signed out.
  bool signedInWhenCalled = true;
  services.Authenticate([&](bool authenticated) {
    seenByCaller = authenticated;
    signedInWhenCalled = services.IsAuthenticated();
  });
  EXPECT_EQ(client.activatedWithLogging, true);
  EXPECT_FALSE(services.IsAuthenticated()) << "signed out until the service answers";
  // Calling an empty std::function throws, so the test stops here if the controller never asked to
  // sign in.
  ASSERT_TRUE(client.signIn);
  // Everything happens inside this call: the caller's callback runs first, and only afterwards
  // does the controller count as signed in.
  client.signIn(true);
  EXPECT_EQ(seenByCaller, true);
  EXPECT_FALSE(signedInWhenCalled);
  EXPECT_TRUE(services.IsAuthenticated());
  EXPECT_TRUE(DevLog::Contains("Local Skater"));

  services.PostScoreToLeaderboard("high_score", 4200);
  // The largest unsigned 64-bit value shows that the context is written without a sign; read as a
  // signed number it would come out as -1. The post above has no context and must send no tag,
  // rather than "0".
  services.PostScoreToLeaderboard("high_score", 99, 18446744073709551615ull);
  EXPECT_EQ(client.posts, (std::vector<HeldAnswersClient::Post>{{"high_score", 4200, std::nullopt},
                                                                  {"high_score", 99, "18446744073709551615"}}));
  EXPECT_TRUE(DevLog::Contains("Score Report Success"));
}

TEST(GameServicesControllerTest, WithoutAGameServiceSignInFailsAndAScoreIsDropped) {
  Engine engine;
  DevLog::Clear();
  GameServicesController& services = GameServicesController::Shared();
  // Unset until answered, so a callback that never ran cannot pass for a failed sign-in.
  std::optional<bool> result;
  services.Authenticate([&](bool authenticated) { result = authenticated; });
  EXPECT_EQ(result, false);
  EXPECT_FALSE(services.IsAuthenticated());
  EXPECT_TRUE(DevLog::Contains("Authenticate is failed!"));

  services.PostScoreToLeaderboard("high_score", 4200);
  EXPECT_TRUE(DevLog::Contains("score 4200 for high_score dropped"));
  EXPECT_TRUE(DevLog::Contains("Score Report failed!"));
}

TEST(GameServicesControllerTest, LoadedScoresComeHighestRankFirstWithTheirTagsReadAsNumbers) {
  Engine engine;
  HeldAnswersClient client;
  GameServiceClient::Install(&client);
  GameServicesController& services = GameServicesController::Shared();
  std::vector<std::vector<LeaderboardScore>> answers;
  // Every answer is appended rather than overwritten, so the tests below can also tell when no
  // callback came.
  const auto keep = [&](const std::vector<LeaderboardScore>& scores) { answers.push_back(scores); };

  services.GetScoresFromLeaderboard("high_score", 50, keep);
  ASSERT_EQ(client.loads.size(), 1u);
  // The rows arrive with ranks 1, 3, 2 and must come out as 3, 2, 1. Passing them through would
  // put rank 1 first and merely reversing them would put rank 2 first, so only sorting satisfies
  // the checks. The last tag is 2^64, one more than 64 bits can hold, and reads as 0 just like the
  // text "x1".
  client.loads[0]({true, "Success",
                   {{"a", 1, "9,000", "42"}, {"c", 3, "700", "x1"}, {"b", 2, "800", "18446744073709551616"}}});
  ASSERT_EQ(answers.size(), 1u);
  const std::vector<LeaderboardScore>& scores = answers[0];
  ASSERT_EQ(scores.size(), 3u);
  EXPECT_EQ(scores[0].placement, 3);
  EXPECT_EQ(scores[2].name, "a");
  EXPECT_EQ(scores[2].formattedScore, "9,000");
  EXPECT_EQ(scores[2].context, 42u);
  EXPECT_EQ(scores[0].context, 0u) << "a tag that is not a number";
  EXPECT_EQ(scores[1].context, 0u) << "a tag beyond 64 bits";

  services.GetScoresFromLeaderboard("high_score", 50, keep);
  // A load that succeeds without rows still answers with one entry: the status text as its name,
  // place 1 and "100%". Callers therefore cannot take a single entry as proof that somebody has a
  // score.
  client.loads[1]({true, "Success", {}});
  ASSERT_EQ(answers.size(), 2u);
  ASSERT_EQ(answers[1].size(), 1u);
  EXPECT_EQ(answers[1][0].name, "Success");
  EXPECT_EQ(answers[1][0].placement, 1);
  EXPECT_EQ(answers[1][0].formattedScore, "100%");

  services.GetScoresFromLeaderboard("high_score", 50, keep);
  // The callback is not called at all after a failure, so a caller that waits for it gets no sign;
  // only the log tells.
  client.loads[2]({false, "NetworkError", {}});
  EXPECT_EQ(answers.size(), 2u) << "a failed load answers nothing";
  EXPECT_TRUE(DevLog::Contains("Score Load failed!: NetworkError"));

  // The client's call takes no board id, so the name given here does not reach the service.
  services.ShowLeaderboard("high_score");
  EXPECT_EQ(client.shown, 1);
  EXPECT_TRUE(DevLog::Contains("Try Show leaderboard"));
}

}  // namespace
}  // namespace gv
