#pragma once

#include <vector>

#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiSlider.h"
#include "core/ui/UiText.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/ItemViews.h"
#include "ui/screens/runflow/GameplayCountdownMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {

/// The paused run: continue (through the countdown) or quit to the run tab, with the three
/// missions and the daily challenge, whose reward can be claimed here.
class PauseMenuViewController final : public MenuViewControllerOf<PauseMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "PauseMenuViewController";

  Outlet<UiButton> continueButton{"Continue Button"};
  Outlet<UiButton> quitButton{"Quit Button"};
  Outlet<UiText> timeLeftText{"Daily Challenge", "Time", "Time Left"};
  Outlet<UiButton> rewardButton{"Daily Challenge", "Reward Button"};
  Outlet<UiText> rewardText{"Daily Challenge", "Reward", "Text"};
  Outlet<RectTransform> itemRoot{"Daily Challenge", "Root"};
  Outlet<UiSlider> challengeProgressBarFill{"Daily Challenge", "Meter", "Slider"};
  Outlet<RectTransform> challengeProgressArea{"Daily Challenge", "Meter"};
  Outlet<MissionsItemPanel> mission1Panel{"Missions", "Mission 1"};
  Outlet<MissionsItemPanel> mission2Panel{"Missions", "Mission 2"};
  Outlet<MissionsItemPanel> mission3Panel{"Missions", "Mission 3"};
  MenuSegue<GameplayCountdownMenuViewController> continueSegue;
  MenuSegue<RunTabMenuViewController> quitSegue;

  std::vector<MissionsItemPanel*> missionPanels;  ///< the three panels in order, from Setup on

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;
  void UpdateUI();

  void Action_Continue();
  void Action_Quit();
  void Action_Reward();
};

}  // namespace gv
