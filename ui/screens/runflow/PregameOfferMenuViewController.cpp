#include "ui/screens/runflow/PregameOfferMenuViewController.h"

#include "core/scene/Node.h"
#include "core/ui/UiText.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "run/control/GameplayController.h"
#include "services/ads/GoogleAdsController.h"
#include "ui/framework/widgets/CoinButton.h"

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
  didReceiveReward = false;
  if (UiButton* button = buyButton.Get()) {
    if (UiText* price = button->GetNode().GetComponentInChildren<UiText>()) price->text = std::to_string(Price());
  }
  CoinButton::UpdateCoinUI();
}

void PregameOfferMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  if (UiButton* button = videoAdButton.Get()) button->interactable = GoogleAdsController::Shared().IsVideoAdLoaded();
}

void PregameOfferMenuViewController::Action_Video() { GoogleAdsController::Shared().ShowVideoAd(RewardName()); }

void PregameOfferMenuViewController::OnAdWatched() {
  if (GoogleAdsController::Shared().AdRewardIdentifier == RewardName()) didReceiveReward = true;
}

void PregameOfferMenuViewController::OnAdClosed() {
  // A video left before its reward keeps the offer open.
  if (GoogleAdsController::Shared().AdRewardIdentifier == RewardName() && didReceiveReward) GrantAndResume();
}

void PregameOfferMenuViewController::Action_Buy() {
  GameData& data = *GameData::Shared();
  const int price = Price();
  if (data.CoinAmount.Value() < price) {
    PerformSegue(nsfSegue);
    return;
  }
  DB::BatchSave(data, [&] { data.CoinAmount.SetValue(data.CoinAmount.Value() - price); });
  CoinButton::UpdateCoinUI();
  GrantAndResume();
}

void PregameOfferMenuViewController::GrantAndResume() {
  if (GameplayController* run = GameplayController::Shared()) Grant(*run);
  PerformSegue(resumeGameSegue);
}

void PregameOfferMenuViewController::Action_Exit() { PerformSegue(resumeGameSegue); }

}  // namespace gv
