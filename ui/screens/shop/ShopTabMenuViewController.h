#pragma once

#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/Tab.h"
#include "ui/screens/startup/RunTabMenuViewController.h"
#include "ui/screens/upgrades/PowerupUpgradesSegmentMenuViewController.h"
#include "ui/screens/upgrades/UpgradesSegmentMenuViewController.h"

namespace gv {

/// The container of the two upgrade lists, skills and powerups: two tabs, each lit exactly while
/// its list is open, and a way back to the home screen for a button bound in the scene.
class ShopTabMenuViewController final : public MenuViewControllerOf<ShopTabMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "ShopTabMenuViewController";

  Outlet<Tab> skillsTab{"Tab_Menu", "Skills Tab"};
  Outlet<Tab> powerupUpgradeTab{"Tab_Menu", "Upgrades Tab"};
  MenuSegue<UpgradesSegmentMenuViewController> skillsSegue;
  MenuSegue<PowerupUpgradesSegmentMenuViewController> powerupUpgradesSegue;
  MenuSegue<RunTabMenuViewController> backSegue;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void UpdateFrame() override;
  void Action_Back() { PerformSegue(backSegue); }
};

}  // namespace gv
