/*
 * Checks when the ads controller loads, retries, shows and refuses ads, using a scripted client
 * that counts requests and fills them or not as told. Time passes only through Update, called in
 * small steps, so the delays are exercised without real waiting. Results are read from the
 * client's counters, the controller's state and its events, with analytics reports gathered as
 * short strings. Whether a load finds an ad is decided when it is requested, so the tests set the
 * fill switches before the step that triggers the load.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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
    // Subscribed before any test calls Initialize, so the request reported during start-up is
    // caught too. Arguments after the first are dropped.
    Ads().AnalyticsEventReported.Subscribe([this](const std::string& name, const std::vector<std::string>& args) {
      reports_.push_back(args.empty() ? name : name + ":" + args[0]);
    });
  }
  GoogleAdsController& Ads() { return GoogleAdsController::Shared(); }
  /// Every analytics event the ads report, flattened to "name:arg".
  std::vector<std::string> Reports() { return std::exchange(reports_, {}); }
  // Advances in steps of 0.1 and may overshoot by part of a step: 0.25 seconds become three steps,
  // so 0.3. The tests keep a margin around each limit for that reason.
  void Seconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.1f) Ads().Update(0.1f);
  }

  testing::ScriptedAdsClient client;  // before the engine: its controllers call it until the end
  Engine engine;

 private:
  // Emptied by each call of Reports(), so a check sees only what was reported since the one
  // before.
  std::vector<std::string> reports_;
};

TEST_F(GoogleAdsControllerTest, AFailedRewardedLoadIsRetriedTwicePerLaunchAfterFiveSeconds) {
  client.fillRewarded = false;
  Ads().Initialize();
  EXPECT_EQ(client.rewardedLoads, 1);
  // Stops 0.2 seconds short of the delay, where no retry may have happened yet. The 0.4 seconds
  // that follow cross the limit and bring the second load.
  Seconds(GoogleAdsController::kRetryLoadDelay - 0.2f);
  EXPECT_EQ(client.rewardedLoads, 1);
  Seconds(0.4f);
  EXPECT_EQ(client.rewardedLoads, 2);
  Seconds(GoogleAdsController::kRetryLoadDelay + 0.2f);
  EXPECT_EQ(client.rewardedLoads, 3);
  // One first load and two retries make three. Waiting three more delays must not add a fourth.
  Seconds(3 * GoogleAdsController::kRetryLoadDelay);
  EXPECT_EQ(client.rewardedLoads, 3) << "the third failure is not retried";
  EXPECT_FALSE(Ads().IsVideoAdLoaded());

  // A second call neither loads again nor hands out new retries.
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
  // Switched off before the close, because closing the video is what requests its replacement.
  client.fillRewarded = false;
  client.CloseShownAd();
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Ads().IsVideoAdLoaded()) << "the replacement found no fill";

  // With no video loaded the call returns false and raises neither event, so the counts stay at 1.
  EXPECT_FALSE(Ads().ShowVideoAd("RewardAd_Score Booster"));
  EXPECT_EQ(client.rewardedShown, 1);
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(closed, 1);

  // One replacement load follows the close at once and another comes kReloadAfterCloseDelay later.
  // The fill is back in time for that second one only.
  client.fillRewarded = true;
  Seconds(GoogleAdsController::kReloadAfterCloseDelay + 0.2f);
  EXPECT_TRUE(Ads().IsVideoAdLoaded()) << "the second replacement, a second after the close";
}

// Nothing loads before the consent state allows ad requests; the player is asked where the
// consent is still to be given, and a refusal leaves the game without ads.
TEST(GoogleAdsControllerConsentTest, AdsLoadOnlyOnceTheConsentAllowsThem) {
  // The rows cover consent already given, consent given when asked, and consent refused. Loading
  // and showing are expected in the first two only.
  const struct {
    bool consentAtStart;
    bool consentAfterAsking;
    bool adsLoaded;
  } cases[] = {{true, true, true}, {false, true, true}, {false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "consent at start " << c.consentAtStart << ", after asking " << c.consentAfterAsking);
    // A new client for each row starts all counters at zero, so the expected numbers hold per
    // launch.
    testing::ScriptedAdsClient launch;  // before the engine: its controllers call it until the end
    Engine engine;                      // a launch of its own
    engine.GetScene().CreateNode("Constants").AddComponent<ConstantsController>();
    AdsClient::Install(&launch);
    GoogleAdsController& ads = GoogleAdsController::Shared();
    launch.consentGiven = c.consentAtStart;
    launch.consentAfterAsking = c.consentAfterAsking;
    ads.Initialize();
    // The consent is requested once in every row, even where it was already given at the start.
    EXPECT_EQ(launch.consentRequests, 1);
    // In the first row ads are allowed both before and after asking, which gives two occasions to
    // start but must still count as one.
    EXPECT_EQ(launch.initializations, c.adsLoaded ? 1 : 0) << "the service starts once, however often it is allowed";
    // After a refusal the value stays unset, since the service was never started and so had
    // nothing to answer.
    EXPECT_EQ(ads.isInitialized.has_value(), c.adsLoaded);
    EXPECT_EQ(ads.IsVideoAdLoaded(), c.adsLoaded);
    EXPECT_EQ(ads.IsInterstitialLoaded(), c.adsLoaded);
    EXPECT_EQ(launch.rewardedLoads, c.adsLoaded ? 1 : 0);
    EXPECT_EQ(ads.ShowVideoAd("RewardAd_Headstart"), c.adsLoaded);
  }
}

TEST_F(GoogleAdsControllerTest, BannersAreLoadedAndKeptHidden) {
  Ads().Initialize();
  EXPECT_FALSE(client.bannerVisible[0]);
  EXPECT_FALSE(client.bannerVisible[1]);
  EXPECT_TRUE(client.bannerExtras[0].empty());
  // Only the second banner asks to be collapsible; the first is requested without extras.
  EXPECT_EQ(client.bannerExtras[1], (AdRequestExtras{{"collapsible", "bottom"}}));

  // A banner that an interstitial brought back up is hidden again when it closes.
  client.bannerVisible = {true, true};
  // Waits past the spacing so that the interstitial is really shown, as otherwise there would be
  // no ad to close.
  Seconds(GoogleAdsController::minShowDelay + 0.5f);
  Ads().ShowInterstitial("gameover");
  client.CloseShownAd();
  EXPECT_FALSE(client.bannerVisible[0]);
  EXPECT_FALSE(client.bannerVisible[1]);
}

// The spacing counts from every attempt that passed it, shown or not; an attempt too soon changes
// nothing and reports nothing.
TEST_F(GoogleAdsControllerTest, InterstitialsKeepTheirSpacingWhetherOrNotOneWasLoaded) {
  Ads().Initialize();
  EXPECT_EQ(Reports(), std::vector<std::string>{"ad_int_req"});

  // The spacing also applies to the first interstitial, counted from the start. This attempt comes
  // half a second too early.
  Seconds(GoogleAdsController::minShowDelay - 0.5f);
  Ads().ShowInterstitial("gameover");
  EXPECT_EQ(client.interstitialsShown, 0) << "the first needs more than the spacing of frames since start";
  EXPECT_TRUE(Reports().empty());

  // Now half a second past the limit. That this attempt succeeds also shows that the refused one
  // did not restart the wait.
  Seconds(1.0f);
  Ads().ShowInterstitial("gameover");
  EXPECT_EQ(client.interstitialsShown, 1);
  EXPECT_TRUE(Ads().IsInterstitialShowing);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"ad_int_show", "ad_int_show_at:gameover"}));
  // Set before the close, since the close already requests the next interstitial, which is to find
  // nothing.
  client.fillInterstitials = false;
  client.CloseShownAd();
  EXPECT_FALSE(Ads().IsInterstitialShowing);
  EXPECT_EQ(Reports(), std::vector<std::string>{"ad_int_req"}) << "the next one is asked for at the close";

  Seconds(5.0f);
  Ads().ShowInterstitial("gameover_home");
  EXPECT_TRUE(Reports().empty()) << "five seconds after the last is too soon";

  // Enough time has now passed since the interstitial was shown, so the attempt gets through the
  // spacing and fails only for lack of an ad. It is reported with the place it was made from.
  Seconds(GoogleAdsController::minShowDelay);
  Ads().ShowInterstitial("gameover_home");
  EXPECT_EQ(Reports(), (std::vector<std::string>{"ad_int_no_show", "ad_int_no_show_at:gameover_home"}));
  // Nearly two full spacings have gone by since the last ad was shown, yet this is half a second
  // short of one since the empty attempt. The silence below proves that the wait counts from that
  // attempt.
  Seconds(GoogleAdsController::minShowDelay - 0.5f);
  client.fillInterstitials = true;
  Ads().ShowInterstitial("gameover");
  EXPECT_TRUE(Reports().empty()) << "the attempt without an ad restarted the spacing";
  EXPECT_EQ(client.interstitialsShown, 1);
}

}  // namespace
}  // namespace gv
