#pragma once

#include <string>

#include "core/ui/UiButton.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiText.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/screens/runflow/ScreenEventToken.h"

namespace gv {

struct HouseAdShow;

/// The full-screen house ad, over everything else while the house ads show one: a skater or a
/// board the player does not own yet (each ad the next one), with its price and the way to the
/// shop, a countdown and a close button. The game is silent while the ad is up.
///
/// A rewarded ad counts down to its reward and may be closed at any time, before that without it;
/// an interstitial counts down until it may be closed.
class HouseAdMenuViewController final : public MenuViewControllerOf<HouseAdMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "HouseAdMenuViewController";

  Outlet<UiButton> closeButton{"Ad Panel", "Close Button"};
  Outlet<UiText> countdownText{"Ad Panel", "Countdown"};
  Outlet<UiText> itemKindText{"Ad Panel", "Item", "Kind"};
  Outlet<UiImage> itemPicture{"Ad Panel", "Item", "Picture"};
  Outlet<UiText> itemNameText{"Ad Panel", "Item", "Name"};
  Outlet<UiText> itemPriceText{"Ad Panel", "Item", "Price"};

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;
  void MenuButtonTapped() override;
  void OnDestroy() override;

  void Action_Close();

 private:
  void OnAdShown();
  /// Fills the item panel with the next catalogue item the player does not own.
  void ShowNextItem();
  void ShowCountdown(const HouseAdShow& ad);
  void CloseScreen();

  int nextItem_ = 0;  ///< where the next ad starts looking in the catalogue (skaters, then boards)
  ScreenEventToken shown_;
};

}  // namespace gv
