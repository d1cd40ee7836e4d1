#pragma once

#include <string_view>

#include "core/ui/UiButton.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/Tab.h"
#include "ui/screens/objectives/ObjectivesDailyChallengeTabMenuViewController.h"
#include "ui/screens/objectives/ObjectivesMissionsTabMenuViewController.h"

namespace gv {

class GameEndMenuViewController;
class RunTabMenuViewController;
// Links to screens declared here without their classes: compiled once, beside each screen.
extern template class MenuSegue<GameEndMenuViewController>;
extern template class MenuSegue<RunTabMenuViewController>;

/// The missions and the daily challenge on two tabs. Back returns to the run end when the screen
/// was opened from there ("From_Game_End"), otherwise to the run tab; it is refused while the
/// missions tab cashes in.
class ObjectivesMenuViewController final : public MenuViewControllerOf<ObjectivesMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "ObjectivesMenuViewController";
  static constexpr std::string_view kFromGameEndIdentifier = "From_Game_End";

  Outlet<Tab> missionsTab{"Tab_Menu", "Missions Tab"};
  Outlet<Tab> dailyChallengeTab{"Tab_Menu", "Daily Challenge Tab"};
  /// The way back for touch; the back input does the same.
  Outlet<UiButton> backButton{"Back Button"};
  MenuSegue<RunTabMenuViewController> backSegue;
  MenuSegue<GameEndMenuViewController> gameEndSegue;
  MenuSegue<ObjectivesMissionsTabMenuViewController> missionsTabSegue;
  MenuSegue<ObjectivesDailyChallengeTabMenuViewController> dailyChallengeTabSegue;

  bool didNavigateFromGameEnd = false;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void WillOpenWithSegue(MenuSegueWrapper& segue) override;
  void DidOpen() override;
  void UpdateFrame() override;
  void MenuButtonTapped() override;

  void Action_Back();
};

}  // namespace gv
