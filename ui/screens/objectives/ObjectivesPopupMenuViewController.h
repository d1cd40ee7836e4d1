#pragma once

#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiSlider.h"
#include "core/ui/UiText.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/framework/widgets/ItemViews.h"
#include "ui/screens/objectives/MissionCashInSequence.h"

namespace gv {

class GameEndMenuViewController;
// Links to screens declared here without their classes: compiled once, beside each screen.
extern template class MenuSegue<GameEndMenuViewController>;

/// The three missions and the daily challenge over whatever screen is open. Opened with completed
/// missions it cashes them in: the completed panels slide out, their rewards are paid and new
/// missions drawn, the new panels slide in, and a panel shows the coins won. Opened from the run
/// end ("From_Game_End") only its continue button leaves it; otherwise its back button does, once
/// no cash-in runs. It closes itself, leaving open what was open under it.
class ObjectivesPopupMenuViewController final : public MenuViewControllerOf<ObjectivesPopupMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "ObjectivesPopupMenuViewController";
  static constexpr std::string_view kFromGameEndIdentifier = "From_Game_End";

  // ---- outlets ----
  Outlet<UiButton> backButton{"Back Button"};
  Outlet<UiButton> continueButton{"Reward Panel", "Continue Button"};
  Outlet<CoinButton> coinButton{"Status Bar", "Coins"};
  Outlet<MissionsItemPanel> mission1Panel{"Missions", "Mission 1"};
  Outlet<MissionsItemPanel> mission2Panel{"Missions", "Mission 2"};
  Outlet<MissionsItemPanel> mission3Panel{"Missions", "Mission 3"};
  Outlet<RectTransform> offScreenPivot{"Missions", "Off Screen"};
  Outlet<RectTransform> onScreenPivot{"Missions", "On Screen"};
  Outlet<UiText> timeLeftText{"Daily Challenge", "Time", "Time Left"};
  Outlet<UiButton> rewardButton{"Daily Challenge", "Reward Button"};
  Outlet<UiText> rewardText{"Daily Challenge", "Reward", "Text"};
  Outlet<RectTransform> itemRoot{"Daily Challenge", "Root"};
  Outlet<UiText> challengeProgressText{"Daily Challenge", "Meter", "Description"};
  Outlet<UiSlider> challengeProgressBarFill{"Daily Challenge", "Meter", "Slider"};
  Outlet<RectTransform> challengeProgressArea{"Daily Challenge", "Meter"};
  Outlet<RectTransform> coinRewardPanel{"Reward Panel"};
  Outlet<UiText> coinRewardAmountText{"Reward Panel", "Coin Amount"};

  // ---- segues ----
  MenuSegue<GameEndMenuViewController> endSegue;

  // ---- state ----
  MissionCashInSequence::Panels missionPanels{};
  bool isGameEndMenu = false;  ///< opened from the run end
  MissionCashInSequence cashIn;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void WillOpenWithSegue(MenuSegueWrapper& segue) override;
  void DidOpen() override;
  void UpdateFrame() override;
  void MenuButtonTapped() override;
  /// The continue button while the coins won are shown, else the authored default.
  FocusableView* GetDefaultFocusedElement() override;

  void Action_Back();
  void Action_Continue();
  void Action_Reward();

 private:
  void Refresh();
  void RefreshMissionPanels();
  void RefreshItemIcon();
  void RefreshDailyChallenge();
  /// The popup's depth and scale for the surface's camera.
  void PlaceForCamera();
  void StepCashIn();
  bool BackAllowed() const;
  void CloseSelf();
};

}  // namespace gv
