/*
 * Plays a run through its interruptions: pause, countdown, crash and revive, pre-run offers,
 * quitting and the game end. The fixture installs a scripted ads client, loads the screens, starts
 * a run and lets it go for 30 frames. Tests then press buttons, tell the client how a video ends
 * and step time, watching the run controller, the coins and the open screens together. Time has to
 * pass through the fixture's own frame helper, because a reward waiting for delivery is handed out
 * there, after the screens have run.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "progression/DailyChallengeController.h"
#include "progression/MissionsController.h"
#include "progression/RewardAdController.h"
#include "run/control/GameplayController.h"
#include "run/tuning/ConstantsController.h"
#include "services/ads/GoogleAdsController.h"
#include "tests/screens/ScreenTestGame.h"
#include "tests/services/ScriptedAdsClient.h"
#include "tests/support/FailOnDevLogErrors.h"
#include "ui/framework/FocusController.h"
#include "ui/screens/gameend/GameEndMenuViewController.h"
#include "ui/screens/hud/GameplayHUDMenuViewController.h"
#include "ui/screens/runflow/GameplayCountdownMenuViewController.h"
#include "ui/screens/runflow/GameplayHeadstartMenuViewController.h"
#include "ui/screens/runflow/GameplayReviveMenuViewController.h"
#include "ui/screens/runflow/GameplayScoreBoosterMenuViewController.h"
#include "ui/screens/runflow/PauseMenuViewController.h"
#include "ui/screens/shop/NotEnoughCoinsMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {
namespace {

/// The run-flow screens side by side under a plain root, as the run's screens stand under theirs,
/// with the not-enough-coins notice as the root's popup; a run under way on the test course; an
/// ads client the test drives.
class RunFlowScreensTest : public ::testing::Test {
 protected:
  RunFlowScreensTest() {
    // Installed before the ads controller is initialised further down, so that controller works
    // with the scripted client from its first call.
    AdsClient::Install(&ads);
    game.LoadMenu({"ui/screens/gameplay-hud", "ui/screens/gameplay-countdown", "ui/screens/pause",
                   "ui/screens/gameplay-revive", "ui/screens/gameplay-headstart", "ui/screens/gameplay-score-booster",
                   "ui/screens/game-end", "ui/screens/run-tab", "ui/screens/not-enough-coins"});
    game.Frame();
    GoogleAdsController::Shared().Initialize();
    run = GameplayController::Shared();
    run->StartGame();
    Frames(30);
  }

  /// Frames as the root screen runs them: the screens, then the delivery of a waiting reward.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      game.Frame();
      RewardAdController::Shared().UpdateFrame();
    }
  }
  // Adding 0.5 before the cast rounds to the nearest frame. Half a second at 60 frames a second is
  // 30 frames, even if the division yields 29.9999.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / testing::ScreenTestGame::kFrame + 0.5)); }

  const ConstantsController& Constants() const { return ConstantsController::Shared(); }
  GameData& Data() { return *GameData::Shared(); }
  int Coins() { return Data().CoinAmount.Value(); }
  void SetCoins(int coins) {
    DB::BatchSave(Data(), [&] { Data().CoinAmount.SetValue(coins); });
  }
  template <typename T>
  T& Screen() {
    return *game.Screen<T>();
  }
  // Clicks directly but insists that the button is interactable, since a direct click does not
  // pass through the input that a player would use.
  static void Press(UiButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->interactable);
    button->Click();
  }

  /// The final crash: energy gone, then the game-end delay until the run asks for the revive offer,
  /// which opens as the HUD opens it.
  void CrashAndOfferRevive() {
    // Subscribed before the crash, so the request cannot arrive while nobody is listening.
    run->ReviveShouldOpen.Subscribe([this] { Screen<GameplayReviveMenuViewController>().Open(); });
    run->player->Lose(Player::kLoseCrash);
    // The extra 0.1 seconds are six frames beyond the delay, so the offer is not missed through
    // rounding.
    Seconds(Constants().player.gameEndDelay + 0.1);
    ASSERT_TRUE(Screen<GameplayReviveMenuViewController>().IsOpen());
  }

  testing::ScriptedAdsClient ads;  // before the game: the engine's controllers call it until the end
  testing::ScreenTestGame game;
  // Points at the shared controller once the menu is loaded; the fixture does not own it.
  GameplayController* run = nullptr;
};

TEST_F(RunFlowScreensTest, TheCountdownShowsThreeToZeroOnPausedTimeAndReturnsToTheHudAfter349Seconds) {
  auto& countdown = Screen<GameplayCountdownMenuViewController>();
  countdown.Open();
  EXPECT_TRUE(run->IsPaused());
  // Frames after opening, and what shows: "3" for 0.49 s, then one second each.
  const struct {
    // Counted from the previous row, not from the opening. The running totals are 0, 29, 30, 89,
    // 90, 150 and 209, so the text changes at frames 30, 90 and 150.
    int frames;
    const char* text;
  } steps[] = {{0, "3"}, {29, "3"}, {1, "2"}, {59, "2"}, {1, "1"}, {60, "0"}, {59, "0"}};
  for (const auto& step : steps) {
    Frames(step.frames);
    EXPECT_EQ(countdown.timerText->text, step.text) << "after " << step.frames << " more frames";
  }
  EXPECT_TRUE(countdown.IsOpen()) << "209 frames are 3.483 s";
  EXPECT_TRUE(run->IsPaused());
  // Frame 210 is 3.5 seconds, the first frame past 3.49, and it closes the countdown, opens the
  // HUD and resumes the run.
  Frames(1);
  EXPECT_FALSE(countdown.IsOpen());
  EXPECT_TRUE(Screen<GameplayHUDMenuViewController>().IsOpen());
  EXPECT_FALSE(run->IsPaused());
}

TEST_F(RunFlowScreensTest, ReviveForExactlyThePriceLeavesNoCoinsAndGoesOnThroughTheCountdown) {
  const testing::FailOnDevLogErrors noErrors;
  CrashAndOfferRevive();
  auto& revive = Screen<GameplayReviveMenuViewController>();
  // Exactly the price is the lowest amount that must be accepted; the following test covers one
  // coin less.
  SetCoins(Constants().products.revivePrice);
  Frames(1);
  EXPECT_EQ(revive.buyButton->GetNode().GetComponentInChildren<UiText>()->text,
            std::to_string(Constants().products.revivePrice));
  // The checks follow without a frame in between, so payment, revival and the change to the
  // countdown all belong to the click.
  Press(revive.buyButton.Get());
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(run->player->HasLost());
  EXPECT_TRUE(Screen<GameplayCountdownMenuViewController>().IsOpen());
  EXPECT_FALSE(revive.IsOpen());
}

TEST_F(RunFlowScreensTest, TooFewCoinsOpenTheNoticeChangeNothingAndStopTheReviveTimerWhileItIsOpen) {
  CrashAndOfferRevive();
  auto& revive = Screen<GameplayReviveMenuViewController>();
  auto& notice = Screen<NotEnoughCoinsMenuViewController>();
  // One coin short is the highest amount that must still be refused.
  const int coins = Constants().products.revivePrice - 1;
  SetCoins(coins);
  Press(revive.buyButton.Get());
  EXPECT_TRUE(notice.IsOpen());
  EXPECT_TRUE(revive.IsOpen()) << "the notice opens over the offer";
  EXPECT_EQ(Coins(), coins);
  EXPECT_TRUE(run->player->HasLost());

  // One frame runs with the notice open before the timer is read. The wait that follows is longer
  // than the whole revive time, so a timer that kept running would have ended the offer.
  Frames(1);
  const float held = run->GameReviveTimer();
  Seconds(Constants().player.gameReviveTime + 1);
  EXPECT_FLOAT_EQ(run->GameReviveTimer(), held);
  EXPECT_TRUE(revive.IsOpen());

  Press(notice.yesButton.Get());
  Seconds(0.5);
  EXPECT_FALSE(notice.IsOpen());
  // Half a second has passed since the notice was answered. Asking for a drop of only 0.4 leaves
  // room for the frames in which the timer has not resumed yet.
  EXPECT_LT(run->GameReviveTimer(), held - 0.4f);
  // The dial shows the remaining time as a share of the whole, so a timer at half its time should
  // read about 0.5; the tolerance allows for the last frame's step.
  EXPECT_NEAR(revive.timer->fillAmount, run->GameReviveTimer() / Constants().player.gameReviveTime, 0.02f);
}

TEST_F(RunFlowScreensTest, WhileAReviveVideoShowsTheTimerStaysFullAndTheRunPausedAndALeftVideoRevivesNothing) {
  CrashAndOfferRevive();
  auto& revive = Screen<GameplayReviveMenuViewController>();
  Frames(1);
  Press(revive.videoAdButton.Get());
  // Longer than the full revive time, so the offer would have run out if the video did not hold
  // the timer.
  Seconds(Constants().player.gameReviveTime + 1);
  EXPECT_FLOAT_EQ(run->GameReviveTimer(), Constants().player.gameReviveTime);
  EXPECT_TRUE(run->IsPaused());
  EXPECT_TRUE(revive.IsOpen());

  // Closing without granting a reward first is how the script plays a video that was left early.
  ads.CloseShownAd();
  Frames(2);
  EXPECT_FALSE(run->IsPaused());
  EXPECT_TRUE(run->player->HasLost()) << "a video left early revives nothing";
  EXPECT_LT(run->GameReviveTimer(), Constants().player.gameReviveTime);
  EXPECT_TRUE(revive.IsOpen());
}

TEST_F(RunFlowScreensTest, AWatchedReviveVideoRevivesOnTheNextFrame) {
  CrashAndOfferRevive();
  Frames(1);
  Press(Screen<GameplayReviveMenuViewController>().videoAdButton.Get());
  // The reward comes before the close, as in a video watched to its end. The player still counts
  // as lost after both calls, because the revival is only delivered in the frame that follows.
  ads.GrantReward();
  ads.CloseShownAd();
  EXPECT_TRUE(run->player->HasLost());
  Frames(1);
  EXPECT_FALSE(run->player->HasLost());
  EXPECT_TRUE(Screen<GameplayCountdownMenuViewController>().IsOpen());
}

TEST_F(RunFlowScreensTest, WithNoAdLoadedTheVideoButtonsAreDisabled) {
  // Turning the fill off does not remove the ads already loaded by the fixture, so one of each
  // kind has to be used up below.
  ads.fillRewarded = ads.fillInterstitials = false;
  // The loaded ads are shown and gone; their replacements find no fill.
  GoogleAdsController::Shared().ShowVideoAd("none");
  ads.CloseShownAd();
  // Lifts the delay past the minimum, so the interstitial is not held back by the spacing between
  // ads and really gets shown.
  GoogleAdsController::Shared().showDelay = GoogleAdsController::minShowDelay + 1.0f;
  GoogleAdsController::Shared().ShowInterstitial("none");
  ads.CloseShownAd();
  CrashAndOfferRevive();
  Frames(1);
  EXPECT_FALSE(Screen<GameplayReviveMenuViewController>().videoAdButton->interactable);
  Screen<GameplayHeadstartMenuViewController>().Open();
  Frames(1);
  EXPECT_FALSE(Screen<GameplayHeadstartMenuViewController>().videoAdButton->interactable);
}

TEST_F(RunFlowScreensTest, TheReviveTimerRunningOutEndsTheRun) {
  CrashAndOfferRevive();
  auto& revive = Screen<GameplayReviveMenuViewController>();
  EXPECT_EQ(revive.gameEndSegue.GetIdentifier(), "Game_End");
  // The extra 0.2 seconds are twelve frames beyond the revive time, enough for the segue to the
  // game end to have happened.
  Seconds(Constants().player.gameReviveTime + 0.2);
  EXPECT_FALSE(revive.IsOpen());
  EXPECT_TRUE(Screen<GameEndMenuViewController>().IsOpen());
  // The game end must remember the revive screen as the one it came from, which shows that the
  // segue was used and not a plain opening.
  EXPECT_EQ(Screen<GameEndMenuViewController>().previousMenu, &revive);
}

TEST_F(RunFlowScreensTest, AHeadstartVideoPaysOnlyWhenWatchedAndLeavesTheStockAlone) {
  auto& offer = Screen<GameplayHeadstartMenuViewController>();
  // A stock of two makes an unwanted withdrawal visible: a headstart taken from it would leave
  // one.
  DB::BatchSave(Data(), [&] { Data().Headstarts.SetValue(2); });
  offer.Open();
  Frames(1);
  EXPECT_TRUE(run->IsPaused());

  Press(offer.videoAdButton.Get());
  ads.CloseShownAd();
  Frames(1);
  EXPECT_TRUE(offer.IsOpen()) << "a video left before its reward keeps the offer open";
  EXPECT_TRUE(run->IsHeadstartAvailable());

  Press(offer.videoAdButton.Get());
  ads.GrantReward();
  ads.CloseShownAd();
  // Checked straight after the video closes, with no frame run. The headstart is used at once,
  // unlike the revival, which waits for the next frame.
  EXPECT_FALSE(run->IsHeadstartAvailable());
  EXPECT_TRUE(Screen<GameplayCountdownMenuViewController>().IsOpen());
  EXPECT_EQ(Data().Headstarts.Value(), 2);
  EXPECT_FALSE(run->player->points.HasScoreBooster());
}

TEST_F(RunFlowScreensTest, EachPreRunOfferSellsItsOwnPowerupForItsPrice) {
  const testing::FailOnDevLogErrors noErrors;
  // The availability check is a member function pointer, so one loop body can test both offers and
  // still ask the run about the right powerup.
  struct Case {
    PregameOfferMenuViewController* offer;
    int price;
    bool (GameplayController::*available)() const;
  } cases[] = {
      {&Screen<GameplayHeadstartMenuViewController>(), Constants().gamePowerups.headstartCost,
       &GameplayController::IsHeadstartAvailable},
      {&Screen<GameplayScoreBoosterMenuViewController>(), Constants().gamePowerups.scoreBoosterCost,
       &GameplayController::IsScoreBoosterAvailable},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh run, because the one before it ends with its powerup used and the
    // countdown open.
    run->RestartGame();
    Frames(1);
    c.offer->Open();
    // The first attempt is one coin short and must change nothing: the notice opens, the coins
    // stay and the powerup is still available.
    SetCoins(c.price - 1);
    Frames(1);
    EXPECT_EQ(c.offer->buyButton->GetNode().GetComponentInChildren<UiText>()->text, std::to_string(c.price));
    Press(c.offer->buyButton.Get());
    EXPECT_TRUE(Screen<NotEnoughCoinsMenuViewController>().IsOpen());
    EXPECT_EQ(Coins(), c.price - 1);
    EXPECT_TRUE((run->*c.available)());
    // The notice is dismissed and a frame run before the second attempt, so the purchase is made
    // from the offer again.
    Press(Screen<NotEnoughCoinsMenuViewController>().exitButton.Get());
    Frames(1);

    SetCoins(c.price);
    Press(c.offer->buyButton.Get());
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE((run->*c.available)()) << c.offer->TypeName();
    EXPECT_TRUE(Screen<GameplayCountdownMenuViewController>().IsOpen());
    // Both stocks are still at zero, so the bought powerup went straight into the run and was not
    // added to the player's stock either.
    EXPECT_EQ(Data().Headstarts.Value() + Data().ScoreBoosters.Value(), 0) << "no stock is used";
  }
}

TEST_F(RunFlowScreensTest, TheDailyRewardIsClaimedFromPauseOnce) {
  DailyChallengeController& challenge = DailyChallengeController::Shared();
  // Fills the challenge by reporting items until the controller accepts no more, which leaves the
  // reward waiting to be claimed.
  while (challenge.ReportFoodItemCollected()) {
  }
  ASSERT_TRUE(challenge.ShouldGiveReward());
  SetCoins(100);
  auto& pause = Screen<PauseMenuViewController>();
  pause.Open();
  Frames(1);
  UiButton* reward = pause.rewardButton.Get();
  ASSERT_NE(reward, nullptr);
  EXPECT_TRUE(reward->GetNode().ActiveSelf());
  // The claim button takes the place of the progress area, so the two are not shown together.
  EXPECT_FALSE(pause.challengeProgressArea->GetNode().ActiveSelf());
  EXPECT_EQ(pause.rewardText->text, std::to_string(Constants().missions.dailyChallengeReward));

  Press(reward);
  EXPECT_EQ(Coins(), 100 + Constants().missions.dailyChallengeReward);
  EXPECT_FALSE(reward->GetNode().ActiveSelf());
  // Calls the action although its button is now hidden, then repeats the opening step. Neither may
  // pay again or bring the button back.
  pause.Action_Reward();
  pause.DidOpen();
  EXPECT_EQ(Coins(), 100 + Constants().missions.dailyChallengeReward);
  EXPECT_FALSE(reward->GetNode().ActiveSelf());
  EXPECT_FALSE(pause.challengeProgressArea->GetNode().ActiveSelf()) << "a claimed challenge shows no meter";
}

TEST_F(RunFlowScreensTest, PauseShowsTheMissionsAndQuitEndsTheRunAtTheRunTab) {
  auto& pause = Screen<PauseMenuViewController>();
  pause.Open();
  Frames(1);
  // Stops the test on a wrong count, since the loop below indexes slots 0 to 2.
  ASSERT_EQ(pause.missionPanels.size(), 3u);
  for (int slot = 0; slot < 3; ++slot) {
    const MissionsItemPanel* panel = pause.missionPanels[static_cast<size_t>(slot)];
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->descriptionText->text, MissionsController::Shared().GetMissionDescription(slot));
    EXPECT_FALSE(panel->descriptionText->text.empty());
  }
  EXPECT_FALSE(pause.timeLeftText->text.empty());

  int resets = 0;
  // Subscribed just before quitting, so the count covers this press alone; quitting must reset the
  // run once, not twice.
  run->GameDidReset.Subscribe([&] { ++resets; });
  Press(pause.quitButton.Get());
  EXPECT_TRUE(Screen<RunTabMenuViewController>().IsOpen());
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(run->IsPaused());
}

// A pad player lands on each screen's main button and can reach every button from there.
TEST_F(RunFlowScreensTest, EveryButtonIsReachedByThePadFromTheDefaultOne) {
  // The challenge is filled first because the pause screen shows its reward button only while
  // there is something to claim, and the list below expects the pad to reach it.
  DailyChallengeController& challenge = DailyChallengeController::Shared();
  while (challenge.ReportFoodItemCollected()) {
  }
  auto& revive = Screen<GameplayReviveMenuViewController>();
  auto& pause = Screen<PauseMenuViewController>();
  auto& headstart = Screen<GameplayHeadstartMenuViewController>();
  auto& booster = Screen<GameplayScoreBoosterMenuViewController>();
  auto& notice = Screen<NotEnoughCoinsMenuViewController>();
  const struct {
    MenuViewController* screen;
    std::vector<UiButton*> buttons;
  } cases[] = {
      {&pause, {pause.continueButton.Get(), pause.quitButton.Get(), pause.rewardButton.Get()}},
      {&revive, {revive.buyButton.Get(), revive.videoAdButton.Get()}},
      {&headstart, {headstart.buyButton.Get(), headstart.videoAdButton.Get(), headstart.exitButton.Get()}},
      {&booster, {booster.buyButton.Get(), booster.videoAdButton.Get(), booster.exitButton.Get()}},
      {&notice, {notice.yesButton.Get(), notice.exitButton.Get()}},
  };
  FocusController& focus = FocusController::Shared();
  for (const auto& c : cases) {
    c.screen->Open();
    Frames(1);
    // The set of focusable items depends on which screen is open, so it is rebuilt after each
    // opening and before the focus is asked for.
    focus.RefreshFocusItems();
    // The pad's first push wakes the focus on the default widget; awake, it moves there itself.
    if (focus.FocusedView() == nullptr) focus.MoveFocus(FocusController::FocusChangeDirection::Down);
    ASSERT_NE(focus.FocusedView(), nullptr) << c.screen->TypeName();
    EXPECT_EQ(focus.FocusedView(), c.screen->GetDefaultFocusedElement())
        << c.screen->TypeName() << " focuses " << focus.FocusedView()->GetNode().Name();

    // Collected while the focus rests on the default element, so the set answers what can be
    // reached from there.
    const std::set<FocusableView*> reached = testing::ScreenTestGame::PadReachable();
    for (UiButton* button : c.buttons) {
      ASSERT_NE(button, nullptr) << c.screen->TypeName();
      EXPECT_TRUE(reached.contains(button->GetNode().GetComponent<FocusableView>()))
          << button->GetNode().Name() << " on " << c.screen->TypeName();
    }
    // Closed before the next case, so the next screen's focus and reachable buttons are not mixed
    // with this one's.
    c.screen->Close();
  }
}

}  // namespace
}  // namespace gv
