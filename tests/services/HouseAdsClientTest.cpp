/*
 * Tests the ads client that plays the part of an ad network inside the game, with fill rate,
 * failures, load delay and countdowns taken from its settings. An ad is first loaded, then shown,
 * then closed, and each stage reports through a callback given with the request. Update moves the
 * load delay and the countdowns along, so nothing here waits in real time. Consent lives in the
 * saved settings rather than in the client, which is why the fixture grants it before each test
 * and one test watches it being withdrawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/engine/Engine.h"
#include "persistence/DB.h"
#include "persistence/SettingsData.h"
#include "services/ads/HouseAdsClient.h"

namespace gv {
namespace {

class HouseAdsClientTest : public ::testing::Test {
 protected:
  // The engine member is already built when this body runs, so the shared settings can be used
  // here.
  HouseAdsClientTest() { GiveConsent(true); }

  // The setting says that the player still has to be asked, so it holds the opposite of the
  // consent.
  static void GiveConsent(bool given) {
    SettingsData& settings = *SettingsData::Shared();
    DB::BatchSave(settings, [&] { settings.ShouldVerifyAnalyticsForNewUser.SetValue(!given); });
  }
  /// Loads one rewarded ad and waits out the load: what it answered.
  static AdLoadAnswer LoadRewarded(HouseAdsClient& client) {
    // The starting value counts as a failure with a text of its own, so a callback that never came
    // cannot be mistaken for one of the client's errors.
    AdLoadAnswer answer{false, "no answer"};
    client.LoadRewarded("unit", [&answer](const AdLoadAnswer& a) { answer = a; });
    // Goes slightly past the delay, so the answer arrives during this call while the local it is
    // written to still exists.
    client.Update(client.Settings().loadDelay + 0.01f);
    return answer;
  }
  static void Seconds(HouseAdsClient& client, float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.1f) client.Update(0.1f);
  }

  Engine engine;
};

TEST_F(HouseAdsClientTest, LoadsAnswerAsTheSettingsSay) {
  const struct {
    const char* what;
    HouseAdSettings settings;
    bool consent;
    int filledOf100;  ///< loads that find an ad, at least and at most ±15
    const char* error;
  } cases[] = {
      {"full fill", {1.0f, false, 0.5f}, true, 100, ""},
      {"no fill", {0.0f, false, 0.5f}, true, 0, "no fill"},
      {"half fill", {0.5f, false, 0.0f}, true, 50, "no fill"},
      {"network failure", {1.0f, true, 0.5f}, true, 0, "network error"},
      {"no consent", {1.0f, false, 0.5f}, false, 0, "no consent to request ads"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set for each row, because the setting outlives the client made for the row before.
    GiveConsent(c.consent);
    HouseAdsClient client(c.settings);
    int filled = 0;
    std::string lastError;
    for (int i = 0; i < 100; ++i) {
      const AdLoadAnswer answer = LoadRewarded(client);
      filled += answer.loaded ? 1 : 0;
      if (!answer.loaded) lastError = answer.detail;
    }
    // Full and empty fill must match exactly. At one half, 100 independent draws average 50 with a
    // standard deviation of 5, so 15 leaves room for three deviations either way.
    EXPECT_NEAR(filled, c.filledOf100, c.filledOf100 == 50 ? 15 : 0);
    if (c.filledOf100 < 100) {
      EXPECT_EQ(lastError, c.error);
    }
  }
}

TEST_F(HouseAdsClientTest, ALoadAnswersOnlyAfterItsDelay) {
  HouseAdsClient client({1.0f, false, 2.0f});
  int answers = 0;
  // A failed load adds 100 and a successful one adds 1, so a total of 1 can only mean a single
  // answer that brought an ad.
  client.LoadInterstitial("unit", [&](const AdLoadAnswer& answer) { answers += answer.loaded ? 1 : 100; });
  // 1.8 of the 2 seconds have passed, so nothing may have arrived. The next 0.4 bring the total to
  // 2.2.
  Seconds(client, 1.8f);
  EXPECT_EQ(answers, 0);
  Seconds(client, 0.4f);
  EXPECT_EQ(answers, 1);
  Seconds(client, 5.0f);
  EXPECT_EQ(answers, 1) << "answered once";
}

// A rewarded ad earns its reward when its countdown runs out and may be left at any time; an
// interstitial may be left only after its countdown.
TEST_F(HouseAdsClientTest, TheCountdownDecidesTheRewardAndWhenAnAdMayBeClosed) {
  // No load delay, a countdown of 5 seconds for rewarded ads and 3 for interstitials.
  HouseAdsClient client({1.0f, false, 0.0f, 5.0f, 3.0f});
  int shown = 0;
  client.AdShown.Subscribe([&] { ++shown; });
  int rewards = 0, closes = 0;
  const auto showRewarded = [&] {
    // An ASSERT inside a lambda leaves only the lambda, not the test. The counts checked after
    // each use reveal a show that did not happen.
    ASSERT_TRUE(LoadRewarded(client).loaded);
    client.ShowRewarded([&] { ++rewards; }, [&] { ++closes; });
  };

  showRewarded();
  ASSERT_NE(client.AdOnScreen(), nullptr);
  Seconds(client, 4.5f);
  EXPECT_TRUE(client.CanClose());
  client.CloseAd();
  EXPECT_EQ(client.AdOnScreen(), nullptr);
  EXPECT_EQ(rewards, 0) << "left before the end of its countdown";
  EXPECT_EQ(closes, 1);

  showRewarded();
  Seconds(client, 5.2f);
  EXPECT_TRUE(client.AdOnScreen()->rewardGranted);
  // Stays up well past the countdown to check that the reward is not granted a second time.
  Seconds(client, 3.0f);
  client.CloseAd();
  // The second close finds no ad on screen and must not run the callback again: closes goes from 1
  // to 2, not 3.
  client.CloseAd();
  EXPECT_EQ(rewards, 1) << "one reward however long it stays up";
  EXPECT_EQ(closes, 2);

  // With a load delay of zero the ad can be shown straight away, without an Update in between.
  client.LoadInterstitial("unit", [](const AdLoadAnswer&) {});
  client.ShowInterstitial([&] { ++closes; });
  // At 2.5 of 3 seconds the close is refused and the ad stays. One second later, at 3.5, the same
  // call succeeds.
  Seconds(client, 2.5f);
  client.CloseAd();
  EXPECT_NE(client.AdOnScreen(), nullptr) << "too early to close";
  Seconds(client, 1.0f);
  client.CloseAd();
  EXPECT_EQ(client.AdOnScreen(), nullptr);
  EXPECT_EQ(closes, 3);
  EXPECT_EQ(shown, 3);

  // Each show used up the ad loaded for it, so none is left. The close callback still runs, so a
  // caller waiting for the end of the ad can go on.
  client.ShowRewarded([&] { ++rewards; }, [&] { ++closes; });
  EXPECT_EQ(client.AdOnScreen(), nullptr) << "nothing was loaded: it closes at once, without a reward";
  EXPECT_EQ(closes, 4);
  EXPECT_EQ(rewards, 1);
}

TEST_F(HouseAdsClientTest, ThePrivacyOptionsTakeTheConsentBack) {
  HouseAdsClient client({1.0f, false, 0.0f});
  ASSERT_TRUE(client.IsPrivacyOptionsRequired());
  // An empty text means the form ended without an error, so the variable starts with something
  // else to show that the callback ran.
  std::string error = "no answer";
  client.ShowPrivacyOptionsForm([&](const std::string& e) { error = e; });
  EXPECT_EQ(error, "");
  EXPECT_FALSE(client.CanRequestAds());
  EXPECT_TRUE(SettingsData::Shared()->ShouldVerifyAnalyticsForNewUser.Value()) << "asked again at the next start";
  // The withdrawal takes effect for the running client at once, not only from the next launch.
  EXPECT_FALSE(LoadRewarded(client).loaded);
}

}  // namespace
}  // namespace gv
