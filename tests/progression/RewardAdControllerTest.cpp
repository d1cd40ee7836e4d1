#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/RewardAdController.h"
#include "services/ads/GoogleAdsController.h"
#include "tests/progression/ProgressionFixture.h"
#include "tests/services/ScriptedAdsClient.h"

namespace gv {
namespace {

class RewardAdControllerTest : public ProgressionTest {
 protected:
  /// The ads client as the test sets it, or none (the build's client with no ad network).
  void StartAds(testing::ScriptedAdsClient* client) {
    if (client != nullptr) AdsClient::Install(client);
    GoogleAdsController::Shared().Initialize();
    RewardAdController::Shared().AwardPrizeForAd.Subscribe([this](const std::string& name) { awards.push_back(name); });
  }
  /// Two frames: a waiting reward is delivered on the first and only there.
  void TwoFrames() {
    RewardAdController::Shared().UpdateFrame();
    RewardAdController::Shared().UpdateFrame();
  }
  int RewardAdReports() const {
    int count = 0;
    for (const AnalyticsEvent& event : analytics.events) count += event.fullname == "reward_ad" ? 1 : 0;
    return count;
  }

  std::vector<std::string> awards;
};

TEST_F(RewardAdControllerTest, WithNoAdLoadedNothingIsOfferedOrShown) {
  StartAds(nullptr);
  RewardAdController& rewards = RewardAdController::Shared();
  EXPECT_FALSE(rewards.IsAdAvailable());
  rewards.StartRewardAd("Revive");
  EXPECT_FALSE(rewards.isAdVisible);
  TwoFrames();
  EXPECT_TRUE(awards.empty());
  EXPECT_EQ(RewardAdReports(), 0);
}

// The stand-in interstitial may be shown or refused for coming too soon after the last one; the
// reward comes on the next frame either way.
TEST_F(RewardAdControllerTest, AnInterstitialStandsInAndTheRewardComesOnTheNextFrame) {
  testing::ScriptedAdsClient client;
  client.fillRewarded = false;
  StartAds(&client);
  RewardAdController& rewards = RewardAdController::Shared();
  const struct {
    float secondsSinceLastInterstitial;
    int interstitialsShown;
  } cases[] = {{GoogleAdsController::minShowDelay - 5.0f, 0}, {GoogleAdsController::minShowDelay + 1.0f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.secondsSinceLastInterstitial);
    awards.clear();
    GoogleAdsController::Shared().showDelay = c.secondsSinceLastInterstitial;
    ASSERT_TRUE(rewards.IsAdAvailable());
    const int reportsBefore = RewardAdReports();
    rewards.StartRewardAd("Revive");
    EXPECT_EQ(client.interstitialsShown, c.interstitialsShown);
    EXPECT_EQ(client.rewardedShown, 0);
    EXPECT_TRUE(awards.empty()) << "the reward waits for the next frame";
    TwoFrames();
    EXPECT_EQ(awards, std::vector<std::string>{"Revive"});
    ASSERT_EQ(RewardAdReports(), reportsBefore + 1);
    EXPECT_EQ(analytics.events.back(), (AnalyticsEvent{"reward_ad", {"Revive"}}));
  }
}

TEST_F(RewardAdControllerTest, ARewardedVideoPaysOnceWhenWatchedAndNothingWhenLeftEarly) {
  testing::ScriptedAdsClient client;
  StartAds(&client);
  RewardAdController& rewards = RewardAdController::Shared();

  rewards.StartRewardAd("Revive");
  EXPECT_TRUE(rewards.isAdVisible);
  client.CloseShownAd();
  EXPECT_FALSE(rewards.isAdVisible);
  TwoFrames();
  EXPECT_TRUE(awards.empty());
  EXPECT_EQ(RewardAdReports(), 0);

  rewards.StartRewardAd("Revive");
  client.GrantReward();
  EXPECT_TRUE(rewards.isAdVisible) << "visible until the ad closes";
  client.CloseShownAd();
  TwoFrames();
  EXPECT_EQ(awards, std::vector<std::string>{"Revive"});
  EXPECT_EQ(RewardAdReports(), 1);
}

TEST_F(RewardAdControllerTest, AVideoStartedByAnotherOfferPaysNothingHere) {
  testing::ScriptedAdsClient client;
  StartAds(&client);
  RewardAdController::Shared().StartRewardAd("Revive");
  client.CloseShownAd();

  GoogleAdsController::Shared().ShowVideoAd("RewardAd_Headstart");
  client.GrantReward();
  client.CloseShownAd();
  TwoFrames();
  EXPECT_TRUE(awards.empty()) << "a headstart video must not revive the last run offered one";
}

// The reward and the close may come in either order and a close may be reported twice: the reward
// counts only before the close, is paid once, and leaves nothing behind for the next ad.
TEST_F(RewardAdControllerTest, ARewardRacingTheCloseIsPaidAtMostOnce) {
  testing::ScriptedAdsClient client;
  StartAds(&client);
  RewardAdController& rewards = RewardAdController::Shared();
  const struct {
    const char* what;
    bool rewardFirst;
    int closes;
    size_t awards;
  } cases[] = {{"reward, then close", true, 1, 1}, {"reward, then two closes", true, 2, 1}, {"close, then reward", false, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    awards.clear();
    rewards.StartRewardAd("Revive");
    client.EndShownAd(c.rewardFirst, c.closes);
    EXPECT_FALSE(rewards.isAdVisible);
    TwoFrames();
    EXPECT_EQ(awards.size(), c.awards);

    rewards.StartRewardAd("Revive");
    client.CloseShownAd();
    TwoFrames();
    EXPECT_EQ(awards.size(), c.awards) << "the next ad, left early, pays nothing";
  }
}

}  // namespace
}  // namespace gv
