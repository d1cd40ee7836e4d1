#include <gtest/gtest.h>

#include "core/engine/Engine.h"
#include "run/tuning/ConstantsController.h"
#include "services/ads/GoogleAdsController.h"
#include "tests/services/ScriptedAdsClient.h"

namespace gv {
namespace {

class GoogleAdsControllerTest : public ::testing::Test {
 protected:
  GoogleAdsControllerTest() {
    engine.GetScene().CreateNode("Constants").AddComponent<ConstantsController>();
    AdsClient::Install(&client);
  }
  GoogleAdsController& Ads() { return GoogleAdsController::Shared(); }
  void Seconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.1f) Ads().Update(0.1f);
  }

  testing::ScriptedAdsClient client;  // before the engine: its controllers call it until the end
  Engine engine;
};

TEST_F(GoogleAdsControllerTest, AFailedRewardedLoadIsRetriedTwicePerLaunchAfterFiveSeconds) {
  client.fillRewarded = false;
  Ads().Initialize();
  EXPECT_EQ(client.rewardedLoads, 1);
  Seconds(GoogleAdsController::kRetryLoadDelay - 0.2f);
  EXPECT_EQ(client.rewardedLoads, 1);
  Seconds(0.4f);
  EXPECT_EQ(client.rewardedLoads, 2);
  Seconds(GoogleAdsController::kRetryLoadDelay + 0.2f);
  EXPECT_EQ(client.rewardedLoads, 3);
  Seconds(3 * GoogleAdsController::kRetryLoadDelay);
  EXPECT_EQ(client.rewardedLoads, 3) << "the third failure is not retried";
  EXPECT_FALSE(Ads().IsVideoAdLoaded());

  Ads().Initialize();
  EXPECT_EQ(client.rewardedLoads, 3) << "the service starts once";
}

TEST_F(GoogleAdsControllerTest, AClosedVideoIsReplacedAndWithNothingLoadedNoVideoShows) {
  int watched = 0, closed = 0;
  Ads().AdWasWatched.Subscribe([&] { ++watched; });
  Ads().AdWasClosed.Subscribe([&] { ++closed; });
  Ads().Initialize();
  ASSERT_TRUE(Ads().IsVideoAdLoaded());

  EXPECT_TRUE(Ads().ShowVideoAd("RewardAd_Headstart"));
  EXPECT_EQ(Ads().AdRewardIdentifier, "RewardAd_Headstart");
  client.GrantReward();
  client.fillRewarded = false;
  client.CloseShownAd();
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Ads().IsVideoAdLoaded()) << "the replacement found no fill";

  EXPECT_FALSE(Ads().ShowVideoAd("RewardAd_Score Booster"));
  EXPECT_EQ(client.rewardedShown, 1);
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(closed, 1);

  client.fillRewarded = true;
  Seconds(GoogleAdsController::kReloadAfterCloseDelay + 0.2f);
  EXPECT_TRUE(Ads().IsVideoAdLoaded()) << "the second replacement, a second after the close";
}

}  // namespace
}  // namespace gv
