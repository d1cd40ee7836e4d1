#pragma once

#include "core/ui/UiButton.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/framework/widgets/Tab.h"
#include "ui/screens/shop/BoardsTabMenuViewController.h"
#include "ui/screens/shop/ShopTabMenuViewController.h"
#include "ui/screens/settings/SettingsMenuViewController.h"
#include "ui/screens/shop/SkatersTabMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {

/// The home screens' frame: the status bar with the coin balance and the tab bar of the upgrades,
/// the run, the skaters and the boards, and the settings button. Each tab is lit exactly while its
/// screen is open.
class NavigationRootMenuViewController final : public MenuViewControllerOf<NavigationRootMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "NavigationRootMenuViewController";

  Outlet<CoinButton> coinButton{"Status Bar", "Coins"};
  Outlet<Tab> upgradesTab{"Upgrades Tab"};
  Outlet<Tab> runTab{"Run Tab"};
  Outlet<Tab> skatersTab{"Skaters Tab"};
  Outlet<Tab> boardsTab{"Boards Tab"};
  Outlet<UiButton> settingsButton{"Settings Button"};
  MenuSegue<SettingsMenuViewController> settingsSegue;
  MenuSegue<ShopTabMenuViewController> shopSegue;
  MenuSegue<RunTabMenuViewController> runSegue;
  MenuSegue<SkatersTabMenuViewController> skatersSegue;
  MenuSegue<BoardsTabMenuViewController> boardsSegue;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void UpdateFrame() override;
};

}  // namespace gv
