/*
 * Runs the revive offer, which ends in a revive, by coins or by video, or in the end of the run.
 * Both ways of paying meet in Revive, which restores the run and goes on to the countdown. A
 * video's reward arrives later through the AwardPrizeForAd event, subscribed in Setup and released
 * in OnDestroy. Each frame UpdateFrame holds or follows the run's revive timer, which belongs to
 * GameplayController and not to this screen.
 */
#include "ui/screens/runflow/GameplayReviveMenuViewController.h"

#include "progression/RewardAdController.h"
#include "run/control/GameplayController.h"
#include "run/replay/WatchedReplay.h"
#include "run/tuning/ConstantsController.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/screens/shop/CoinPurchase.h"

namespace gv {

// The HUD's link to this screen (declared there without the screen's class).
template class MenuSegue<GameplayReviveMenuViewController>;

void GameplayReviveMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(timer);
  members.Add(videoAdButton);
  members.Add(buyButton);
  members.Add(gameEndSegue);
  members.Add(resumeGameSegue);
  members.Add(nsfSegue);
}

void GameplayReviveMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = videoAdButton.Get()) button->OnClick.Subscribe([this] { Action_Video(); });
  if (UiButton* button = buyButton.Get()) button->OnClick.Subscribe([this] { Action_Buy(); });
  // A token of 0 means not subscribed. Without the test a second Setup would add another listener,
  // and one video would revive twice.
  if (award_.token == 0) {
    award_.token = RewardAdController::Shared().AwardPrizeForAd.Subscribe(
        [this](const std::string& rewardName) { AwardPrizeForAd(rewardName); });
  }
}

void GameplayReviveMenuViewController::OnDestroy() {
  // The listener captures this screen, so it must be removed before the screen goes. The
  // controller may not exist at that point, hence the null test.
  if (RewardAdController* rewards = RewardAdController::Existing(); rewards != nullptr && award_.token != 0) {
    rewards->AwardPrizeForAd.Unsubscribe(award_.token);
  }
  award_.token = 0;
  MenuViewController::OnDestroy();
}

void GameplayReviveMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  coin_purchase::ShowPrice(buyButton.Get(), ConstantsController::Shared().products.revivePrice);
  CoinButton::UpdateCoinUI();
}

void GameplayReviveMenuViewController::Action_Video() {
  if (WatchedReplay::Shared().IsPlaying()) return;  // a replay revives as recorded, for nothing
  RewardAdController::Shared().StartRewardAd(rewardAdRewardType);
}

void GameplayReviveMenuViewController::AwardPrizeForAd(const std::string& rewardName) {
  // The event carries the rewards of other offers too, so the name decides whether this one was
  // meant.
  if (rewardName == rewardAdRewardType) Revive();
}

void GameplayReviveMenuViewController::Action_Buy() {
  if (WatchedReplay::Shared().IsPlaying()) return;
  // If the coins cannot be spent, nothing is revived and the notice opens; FollowReviveTimer then
  // holds the countdown until it closes.
  if (!coin_purchase::SpendSavedCoins(ConstantsController::Shared().products.revivePrice)) {
    PerformSegue(nsfSegue);
    return;
  }
  Revive();
}

void GameplayReviveMenuViewController::Revive() {
  if (GameplayController* run = GameplayController::Shared()) run->ReviveGame();
  PerformSegue(resumeGameSegue);
}

void GameplayReviveMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  // Comes before FollowReviveTimer, so a timer refilled for a video is already full when its end
  // is tested in the same frame.
  HoldForVideo();
  FollowReviveTimer();
  if (UiButton* button = videoAdButton.Get()) button->interactable = RewardAdController::Shared().IsAdAvailable();
}

void GameplayReviveMenuViewController::HoldForVideo() {
  GameplayController* run = GameplayController::Shared();
  if (run == nullptr) return;
  if (RewardAdController::Shared().isAdVisible) {
    // Refilled each frame of the video, so the player returns to the full time.
    run->SetGameReviveTimer(ConstantsController::Shared().player.gameReviveTime);
    if (!run->IsPaused()) run->PauseGame();
  } else if (run->IsPaused()) {
    run->ResumeGame();
  }
}

void GameplayReviveMenuViewController::FollowReviveTimer() {
  GameplayController* run = GameplayController::Shared();
  if (run == nullptr) return;
  const NotEnoughCoinsMenuViewController* notice = nsfSegue.Destination();
  if (notice != nullptr && notice->IsOpen()) {
    run->HoldReviveCountdown(true);
    // Returns before the tests below, so the run cannot end while the notice is open.
    return;
  }
  run->HoldReviveCountdown(false);
  const float reviveTime = ConstantsController::Shared().player.gameReviveTime;
  // The fill is the share of time left: 2 of 5 seconds gives 0.4. A revive time of 0 gives an
  // empty ring instead of a division by zero.
  if (UiImage* fill = timer.Get()) fill->fillAmount = reviveTime > 0.0f ? run->GameReviveTimer() / reviveTime : 0.0f;
  const Player* skater = run->player.Get();
  if (skater != nullptr && skater->HasLost() && run->GameReviveTimer() <= 0.0f) PerformSegue(gameEndSegue);
  // In a replay the recording revives the skater; the offer closes as the player's revive closes it.
  if (skater != nullptr && !skater->HasLost() && WatchedReplay::Shared().IsPlaying()) PerformSegue(resumeGameSegue);
}

}  // namespace gv
