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
  GameServicePlayer LocalPlayer() const override { return {"Local Skater", true, false}; }
  void ReportScore(const std::string& leaderboardId, long long score, const std::optional<std::string>& tag,
                   std::function<void(bool)> answer) override {
    posts.push_back({leaderboardId, score, tag});
    answer(true);
  }

  struct Post {
    std::string leaderboardId;
    long long score;
    std::optional<std::string> tag;
    bool operator==(const Post&) const = default;
  };
  std::optional<bool> activatedWithLogging;
  std::function<void(bool)> signIn;
  std::vector<Post> posts;
};

TEST(GameServicesControllerTest, SignInAnswersTheCallerFirstAndScoresCarryTheirContextAsDecimalText) {
  Engine engine;
  HeldAnswersClient client;
  GameServiceClient::Install(&client);
  GameServicesController& services = GameServicesController::Shared();

  std::optional<bool> seenByCaller;
  bool signedInWhenCalled = true;
  services.Authenticate([&](bool authenticated) {
    seenByCaller = authenticated;
    signedInWhenCalled = services.IsAuthenticated();
  });
  EXPECT_EQ(client.activatedWithLogging, true);
  EXPECT_FALSE(services.IsAuthenticated()) << "signed out until the service answers";
  ASSERT_TRUE(client.signIn);
  client.signIn(true);
  EXPECT_EQ(seenByCaller, true);
  EXPECT_FALSE(signedInWhenCalled);
  EXPECT_TRUE(services.IsAuthenticated());
  EXPECT_TRUE(DevLog::Contains("Local Skater"));

  services.PostScoreToLeaderboard("high_score", 4200);
  services.PostScoreToLeaderboard("high_score", 99, 18446744073709551615ull);
  EXPECT_EQ(client.posts, (std::vector<HeldAnswersClient::Post>{{"high_score", 4200, std::nullopt},
                                                                  {"high_score", 99, "18446744073709551615"}}));
  EXPECT_TRUE(DevLog::Contains("Score Report Success"));
}

TEST(GameServicesControllerTest, WithoutAGameServiceSignInFailsAndAScoreIsDropped) {
  Engine engine;
  DevLog::Clear();
  GameServicesController& services = GameServicesController::Shared();
  std::optional<bool> result;
  services.Authenticate([&](bool authenticated) { result = authenticated; });
  EXPECT_EQ(result, false);
  EXPECT_FALSE(services.IsAuthenticated());
  EXPECT_TRUE(DevLog::Contains("Authenticate is failed!"));

  services.PostScoreToLeaderboard("high_score", 4200);
  EXPECT_TRUE(DevLog::Contains("score 4200 for high_score dropped"));
  EXPECT_TRUE(DevLog::Contains("Score Report failed!"));
}

}  // namespace
}  // namespace gv
