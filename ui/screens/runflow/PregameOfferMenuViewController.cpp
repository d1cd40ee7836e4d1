/*
 * Runs an offer that is paid in coins or by a video, whichever powerup the subclass starts.
 * Opening it pauses the run and shows the price. A purchase leads straight to GrantAndResume,
 * while a video gets there through two ad events: the watched one sets didReceiveReward and the
 * closed one acts on it. Both events come from the shared ads controller, so each is matched
 * against RewardName before it counts.
 */
#include "ui/screens/runflow/PregameOfferMenuViewController.h"

#include "run/control/GameplayController.h"
#include "services/ads/GoogleAdsController.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/screens/shop/CoinPurchase.h"

namespace gv {

PregameOfferMenuViewController::PregameOfferMenuViewController(const std::string& panelName)
    : exitButton(panelName, "Exit Button"), videoAdButton(panelName, "Video Button"), buyButton(panelName, "Buy Button") {}

void PregameOfferMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(exitButton);
  members.Add(videoAdButton);
  members.Add(buyButton);
  members.Add(resumeGameSegue);
  members.Add(nsfSegue);
}

void PregameOfferMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = videoAdButton.Get()) button->OnClick.Subscribe([this] { Action_Video(); });
  if (UiButton* button = buyButton.Get()) button->OnClick.Subscribe([this] { Action_Buy(); });
  if (UiButton* button = exitButton.Get()) button->OnClick.Subscribe([this] { Action_Exit(); });
  GoogleAdsController& ads = GoogleAdsController::Shared();
  // A token of 0 means not subscribed, so a second Setup adds nothing. The callbacks capture this,
  // which is why OnDestroy has to remove them.
  if (watched_.token == 0) watched_.token = ads.AdWasWatched.Subscribe([this] { OnAdWatched(); });
  if (closed_.token == 0) closed_.token = ads.AdWasClosed.Subscribe([this] { OnAdClosed(); });
}

void PregameOfferMenuViewController::OnDestroy() {
  if (GoogleAdsController* ads = GoogleAdsController::Existing()) {
    if (watched_.token != 0) ads->AdWasWatched.Unsubscribe(watched_.token);
    if (closed_.token != 0) ads->AdWasClosed.Unsubscribe(closed_.token);
  }
  watched_.token = closed_.token = 0;
  MenuViewController::OnDestroy();
}

void PregameOfferMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  if (GameplayController* run = GameplayController::Shared()) run->PauseGame();
  // Forgets the reward of an earlier opening; otherwise a later video closed early would still
  // grant the powerup.
  didReceiveReward = false;
  coin_purchase::ShowPrice(buyButton.Get(), Price());
  CoinButton::UpdateCoinUI();
}

void PregameOfferMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  // Read every frame, so the button follows a video that becomes ready while the offer is open.
  if (UiButton* button = videoAdButton.Get()) button->interactable = GoogleAdsController::Shared().IsVideoAdLoaded();
}

void PregameOfferMenuViewController::Action_Video() { GoogleAdsController::Shared().ShowVideoAd(RewardName()); }

void PregameOfferMenuViewController::OnAdWatched() {
  if (GoogleAdsController::Shared().AdRewardIdentifier == RewardName()) didReceiveReward = true;
}

// Relies on the watched event coming before the closed one; the grant and the segue wait until the
// video is closed.
void PregameOfferMenuViewController::OnAdClosed() {
  // A video left before its reward keeps the offer open.
  if (GoogleAdsController::Shared().AdRewardIdentifier == RewardName() && didReceiveReward) GrantAndResume();
}

void PregameOfferMenuViewController::Action_Buy() {
  // Payment comes before the grant: when it fails, nothing is started and the not-enough-coins
  // screen opens instead.
  if (!coin_purchase::SpendSavedCoins(Price())) {
    PerformSegue(nsfSegue);
    return;
  }
  GrantAndResume();
}

void PregameOfferMenuViewController::GrantAndResume() {
  if (GameplayController* run = GameplayController::Shared()) Grant(*run);
  PerformSegue(resumeGameSegue);
}

void PregameOfferMenuViewController::Action_Exit() { PerformSegue(resumeGameSegue); }

}  // namespace gv
