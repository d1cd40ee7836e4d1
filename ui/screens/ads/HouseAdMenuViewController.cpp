/*
 * Shows a house ad as a popup that opens itself when the ads client announces one. The
 * announcement picks the catalogue item and opens the screen; opening suspends the sound, and each
 * frame then follows the client's ad, updating the countdown and the close button. The client
 * decides when the ad may close and when it is over. Every way out ends in CloseScreen, which
 * brings the sound back.
 */
#include "ui/screens/ads/HouseAdMenuViewController.h"

#include <cmath>

#include "core/audio/AudioDevice.h"
#include "localisation/PlaceholderText.h"
#include "localisation/TranslationSource.h"
#include "progression/Boards.h"
#include "progression/CatalogueShop.h"
#include "progression/Skaters.h"
#include "services/ads/HouseAdsClient.h"
#include "ui/screens/Popups.h"

namespace gv {

namespace {

// Items are numbered through both catalogues: skaters from 0, then boards from Skaters::kCount, so
// that item is board 0.
constexpr int kCatalogueItems = Skaters::kCount + Boards::kCount;

bool IsSkaterItem(int item) { return item < Skaters::kCount; }

bool IsItemOwned(int item) {
  if (IsSkaterItem(item)) return CatalogueShop::IsSkaterOwned(static_cast<Skaters::Type>(item));
  return CatalogueShop::IsBoardOwned(static_cast<Boards::Type>(item - Skaters::kCount));
}

}  // namespace

void HouseAdMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(closeButton);
  members.Add(countdownText);
  members.Add(itemKindText);
  members.Add(itemPicture);
  members.Add(itemNameText);
  members.Add(itemPriceText);
}

void HouseAdMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = closeButton.Get()) button->OnClick.Subscribe([this] { Action_Close(); });
  HouseAdsClient* houseAds = HouseAdsClient::Installed();
  // Subscribed in Setup, not on opening, because this event is what opens the screen. A token of 0
  // means not subscribed, so a second Setup adds no second handler.
  if (houseAds != nullptr && shown_.token == 0) shown_.token = houseAds->AdShown.Subscribe([this] { OnAdShown(); });
}

void HouseAdMenuViewController::OnDestroy() {
  if (HouseAdsClient* houseAds = HouseAdsClient::Installed(); houseAds != nullptr && shown_.token != 0) {
    // The handler captures this screen, so it must be gone before the screen is.
    houseAds->AdShown.Unsubscribe(shown_.token);
  }
  shown_.token = 0;
  MenuViewController::OnDestroy();
}

void HouseAdMenuViewController::OnAdShown() {
  // The item is filled in before opening, so the last ad's item is not seen.
  ShowNextItem();
  Open();
}

void HouseAdMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  popups::PlaceForCamera(*this);
  popups::TakePadFocus(*this);
  // The ad has the sound to itself, as a platform's full-screen ad does.
  AudioDevice::Shared().SetSuspended(true);
  if (const HouseAdsClient* houseAds = HouseAdsClient::Installed(); houseAds != nullptr && houseAds->AdOnScreen()) {
    ShowCountdown(*houseAds->AdOnScreen());
  }
}

void HouseAdMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  // Repeated each frame because the camera can switch to perspective while the ad is up.
  popups::PlaceForCamera(*this);
  const HouseAdsClient* houseAds = HouseAdsClient::Installed();
  const HouseAdShow* ad = houseAds != nullptr ? houseAds->AdOnScreen() : nullptr;
  if (ad == nullptr) {
    // The client has no ad on screen any more, so only the screen is left to close.
    CloseScreen();
    return;
  }
  ShowCountdown(*ad);
  if (UiButton* button = closeButton.Get()) button->interactable = houseAds->CanClose();
}

void HouseAdMenuViewController::MenuButtonTapped() {
  MenuViewController::MenuButtonTapped();
  if (IsOpen()) Action_Close();
}

void HouseAdMenuViewController::Action_Close() {
  HouseAdsClient* houseAds = HouseAdsClient::Installed();
  // The close button and the menu button both come through here, so neither can end an ad before
  // the client allows it.
  if (houseAds == nullptr || !houseAds->CanClose()) return;
  houseAds->CloseAd();
  CloseScreen();
}

void HouseAdMenuViewController::CloseScreen() {
  // Keeps a call on a screen that is not open from resuming the sound or moving the focus.
  if (!IsOpen()) return;
  AudioDevice::Shared().SetSuspended(false);
  popups::Close(*this);
}

void HouseAdMenuViewController::ShowNextItem() {
  // The first item not owned from where the last ad left off; with everything owned, the next one.
  int item = nextItem_ % kCatalogueItems;
  // With 5 items and a start at 4, an owned item 4 leads on to 0. The count of looks ends the
  // search when everything is owned, after one full round back at 4.
  for (int looked = 0; looked < kCatalogueItems && IsItemOwned(item); ++looked) item = (item + 1) % kCatalogueItems;
  // May equal kCatalogueItems; the modulo above wraps it at the next ad.
  nextItem_ = item + 1;

  const TranslationSource& texts = TranslationSource::Shared();
  const bool isSkater = IsSkaterItem(item);
  if (UiText* kind = itemKindText.Get()) kind->text = texts.GetString(isSkater ? "ad_new_skater" : "ad_new_board");
  if (UiImage* picture = itemPicture.Get()) picture->sprite = isSkater ? "skater" : "board";
  if (UiText* name = itemNameText.Get()) {
    name->text = isSkater ? Skaters::GetName(static_cast<Skaters::Type>(item))
                          : FillPlaceholders(texts.GetString("ad_board_name"), {std::to_string(item - Skaters::kCount + 1)});
  }
  if (UiText* price = itemPriceText.Get()) {
    const int coins = isSkater ? Skaters::GetPrice(static_cast<Skaters::Type>(item))
                               : Boards::GetPrice(static_cast<Boards::Type>(item - Skaters::kCount));
    price->text = std::to_string(coins);
  }
}

void HouseAdMenuViewController::ShowCountdown(const HouseAdShow& ad) {
  UiText* text = countdownText.Get();
  if (text == nullptr) return;
  // Rounded up, so 4.2 seconds read 5 and 0 appears only once the time is up.
  const int seconds = static_cast<int>(std::ceil(ad.secondsLeft));
  const TranslationSource& texts = TranslationSource::Shared();
  // The reward text follows rewardGranted, not the seconds; an interstitial's text goes blank at
  // 0.
  if (ad.kind == HouseAdKind::Rewarded) {
    text->text = ad.rewardGranted ? texts.GetString("ad_reward_earned") : FillPlaceholders(texts.GetString("ad_reward_in"), {std::to_string(seconds)});
  } else {
    text->text = seconds > 0 ? FillPlaceholders(texts.GetString("ad_close_in"), {std::to_string(seconds)}) : "";
  }
}

}  // namespace gv
