#pragma once

#include <vector>

#include "core/scene/Refs.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/ItemViews.h"
#include "ui/screens/settings/ControlsMenuViewController.h"
#include "ui/screens/settings/DisplaySettingsMenuViewController.h"
#include "ui/screens/settings/ReviewAnalyticsMenuViewController.h"
#include "ui/screens/startup/NewUserMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {

class SaveCodeMenuViewController;
class Switch;

/// The player's settings: the music, sound, notifications and personalised-ads switches, the
/// privacy policy, the terms and more games in the system's browser, the personalised-ads
/// review, the tutorial again, withdrawing the analytics consent, the display and sound comfort
/// settings, the controls, the save code that carries the progress to another device, and
/// resetting everything (after the player confirms it), which quits the game.
class SettingsMenuViewController final : public MenuViewControllerOf<SettingsMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "SettingsMenuViewController";

  Outlet<UiButton> backButton{"Back Button"};
  Outlet<SettingsItemPanel> musicPanel{"Music"};
  Outlet<SettingsItemPanel> soundPanel{"Sound"};
  Outlet<SettingsItemPanel> notificationsPanel{"Notifications"};
  Outlet<SettingsItemPanel> adsPanel{"Ads"};
  Outlet<UiButton> privacyButton{"Privacy Policy Button"};
  Outlet<UiButton> eulaButton{"EULA Button"};
  Outlet<UiButton> moreGamesButton{"More Games Button"};
  Outlet<UiButton> analyticsButton{"Analytics Button"};
  Outlet<UiButton> resetAllButton{"Reset All Button"};
  Outlet<UiButton> tutorialButton{"Tutorial Button"};
  Outlet<UiButton> withdrawConsentButton{"Withdraw Consent Button"};
  Outlet<UiButton> displayButton{"Display Button"};
  Outlet<UiButton> controlsButton{"Controls Button"};
  Outlet<UiButton> saveCodeButton{"Save Code Button"};
  /// The question before everything is deleted, over the whole screen.
  Outlet<RectTransform> resetConfirmation{"Reset Confirmation"};
  Outlet<UiButton> confirmResetButton{"Reset Confirmation", "Panel/Confirm Button"};
  Outlet<UiButton> cancelResetButton{"Reset Confirmation", "Panel/Cancel Button"};
  MenuSegue<RunTabMenuViewController> backSegue;
  MenuSegue<NewUserMenuViewController> tutorialSegue;
  MenuSegue<ReviewAnalyticsMenuViewController> analyticsSegue;
  MenuSegue<DisplaySettingsMenuViewController> displaySegue;
  MenuSegue<ControlsMenuViewController> controlsSegue;
  MenuSegue<SaveCodeMenuViewController> saveCodeSegue;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void MenuButtonTapped() override;
  /// While the reset question shows, only its two buttons take the pad's focus.
  std::vector<FocusableView*> GetFocusableViews() override;
  FocusableView* GetDefaultFocusedElement() override;

  /// Shows each switch as its setting is saved, and the coin balance.
  void UpdateUI();

  void Action_Music();
  void Action_Sound();
  void Action_Notifications();
  void Action_AdsSwitch();
  void Action_PrivacyPolicy();
  void Action_EULA();
  void Action_MoreGames();
  void Action_Analytics() { PerformSegue(analyticsSegue); }
  void Action_Controls() { PerformSegue(controlsSegue); }
  void Action_SaveCode() { PerformSegue(saveCodeSegue); }
  /// Asks first: the reset question opens, and only its confirm button resets.
  void Action_ResetAll();
  /// Deletes every saved value (progress and settings) and quits.
  void Action_ConfirmResetAll();
  void Action_CancelResetAll();
  void Action_Tutorial();
  void Action_WithdrawConsent();
  void Action_Back() { PerformSegue(backSegue); }
  void Action_Display() { PerformSegue(displaySegue); }

  bool IsAskingToReset() const;

 private:
  void ShowResetConfirmation(bool shown);
};

}  // namespace gv
