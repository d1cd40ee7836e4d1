#include <gtest/gtest.h>

#include "core/audio/NullAudioBackend.h"
#include "core/engine/LazyShared.h"
#include "persistence/DB.h"
#include "persistence/SettingsData.h"
#include "progression/RewardAdController.h"
#include "run/control/GameplayController.h"
#include "run/tuning/ConstantsController.h"
#include "services/ads/GoogleAdsController.h"
#include "services/ads/HouseAdsClient.h"
#include "tests/screens/ScreenTestGame.h"
#include "tests/support/FailOnDevLogErrors.h"
#include "ui/screens/ads/HouseAdMenuViewController.h"
#include "ui/screens/runflow/GameplayCountdownMenuViewController.h"
#include "ui/screens/runflow/GameplayReviveMenuViewController.h"

namespace gv {
namespace {

constexpr float kLoadDelay = 0.5f;
constexpr float kRewardedLength = 5.0f;
constexpr float kInterstitialLength = 3.0f;

/// The revive offer and the house ad screen over a run on the test course, the house ads on a
/// short load delay, the player's consent given.
class HouseAdScreenTest : public ::testing::Test {
 protected:
  HouseAdScreenTest() {
    SettingsData& settings = *SettingsData::Shared();
    DB::BatchSave(settings, [&] { settings.ShouldVerifyAnalyticsForNewUser.SetValue(false); });
    HouseAdsClient::Install(&houseAds);
    game.LoadMenu({"ui/screens/gameplay-hud", "ui/screens/gameplay-countdown", "ui/screens/gameplay-revive",
                   "ui/screens/game-end", "ui/screens/not-enough-coins", "ui/screens/house-ad"});
    game.Frame();
    GoogleAdsController::Shared().Initialize();
    run = GameplayController::Shared();
    run->StartGame();
    Seconds(kLoadDelay + 0.2);
  }

  /// Frames as the root screen runs them: the screens, then the ads and the delivery of a reward.
  void Seconds(double seconds) {
    const int frames = static_cast<int>(seconds / testing::ScreenTestGame::kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
      game.Frame();
      GoogleAdsController::Shared().Update(testing::ScreenTestGame::kFrame);
      RewardAdController::Shared().UpdateFrame();
    }
  }
  void CrashAndOfferRevive() {
    run->ReviveShouldOpen.Subscribe([this] { Revive().Open(); });
    run->player->Lose(Player::kLoseCrash);
    Seconds(ConstantsController::Shared().player.gameEndDelay + 0.1);
    ASSERT_TRUE(Revive().IsOpen());
  }
  GameplayReviveMenuViewController& Revive() { return *game.Screen<GameplayReviveMenuViewController>(); }
  HouseAdMenuViewController& Ad() { return *game.Screen<HouseAdMenuViewController>(); }
  bool Silenced() const { return LazyShared<NullAudioBackend>::Get()->Suspended(); }

  HouseAdsClient houseAds{{1.0f, false, kLoadDelay, kRewardedLength, kInterstitialLength}};
  testing::ScreenTestGame game;
  const testing::FailOnDevLogErrors noErrors;
  GameplayController* run = nullptr;
};

// Left early, the ad pays nothing and the offer stands; watched to its end, the run is revived on
// the frame after the close, through the countdown.
TEST_F(HouseAdScreenTest, AReviveVideoOnTheAdScreenRevivesOnlyWhenWatchedToItsEnd) {
  CrashAndOfferRevive();
  Seconds(0.1);
  ASSERT_TRUE(Revive().videoAdButton->interactable);

  game.TapOn(*Revive().videoAdButton->GetNode().GetComponent<RectTransform>());
  ASSERT_TRUE(Ad().IsOpen());
  EXPECT_TRUE(Silenced());
  EXPECT_EQ(Ad().countdownText->text, "Reward in 5");
  Seconds(2.0);
  EXPECT_TRUE(run->IsPaused());
  EXPECT_EQ(run->GameReviveTimer(), ConstantsController::Shared().player.gameReviveTime) << "held full";
  game.TapOn(*Ad().closeButton->GetNode().GetComponent<RectTransform>());
  Seconds(0.1);
  EXPECT_FALSE(Ad().IsOpen());
  EXPECT_FALSE(Silenced());
  EXPECT_TRUE(Revive().IsOpen()) << "a video left early revives nothing";
  EXPECT_FALSE(GoogleAdsController::Shared().IsVideoAdLoaded()) << "the next video is still loading";

  Seconds(GoogleAdsController::kReloadAfterCloseDelay + kLoadDelay + 0.2);
  ASSERT_TRUE(GoogleAdsController::Shared().IsVideoAdLoaded());
  Revive().videoAdButton->Click();
  Seconds(kRewardedLength + 0.1);
  EXPECT_EQ(Ad().countdownText->text, "Reward earned!");
  Ad().closeButton->Click();
  EXPECT_TRUE(Revive().IsOpen()) << "the reward comes on the next frame";
  Seconds(testing::ScreenTestGame::kFrame);
  EXPECT_TRUE(game.Screen<GameplayCountdownMenuViewController>()->IsOpen());
  EXPECT_FALSE(run->player->HasLost());
}

// Each ad shows the next item the player does not own; an interstitial can be closed only once
// its countdown has run out.
TEST_F(HouseAdScreenTest, AnInterstitialShowsTheNextItemNotOwnedAndClosesAfterItsCountdown) {
  GoogleAdsController& ads = GoogleAdsController::Shared();
  const char* expectedNames[] = {"Bruno", "Mitzi"};  // the bear and the cat: the default skater is owned from the start
  for (const char* name : expectedNames) {
    ads.showDelay = GoogleAdsController::minShowDelay + 1.0f;
    ads.ShowInterstitial("gameover");
    ASSERT_TRUE(Ad().IsOpen()) << name;
    EXPECT_EQ(Ad().itemNameText->text, name);
    EXPECT_EQ(Ad().itemPicture->sprite, "skater");
    Seconds(kInterstitialLength - 0.5);
    EXPECT_FALSE(Ad().closeButton->interactable);
    Ad().closeButton->Click();
    EXPECT_TRUE(Ad().IsOpen()) << "too early to close";
    Seconds(1.0);
    EXPECT_TRUE(Ad().closeButton->interactable);
    Ad().closeButton->Click();
    EXPECT_FALSE(Ad().IsOpen());
    Seconds(kLoadDelay + 0.2);
    EXPECT_TRUE(ads.IsInterstitialLoaded()) << "the next one loads after the close";
  }
}

}  // namespace
}  // namespace gv
