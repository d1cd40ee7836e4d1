/*
 * Joins two tabs to two lists: a press performs the tab's segue and does not touch the lights.
 * UpdateFrame reads the lights from the segues' destinations instead, so a list opened by another
 * route lights its tab as well.
 */
#include "ui/screens/shop/ShopTabMenuViewController.h"

#include "ui/screens/shop/ShopTabs.h"

namespace gv {

void ShopTabMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(skillsTab);
  members.Add(powerupUpgradeTab);
  members.Add(skillsSegue);
  members.Add(powerupUpgradesSegue);
  members.Add(backSegue);
}

void ShopTabMenuViewController::Setup() {
  MenuViewController::Setup();
  shop_tabs::OnPress(skillsTab.Get(), [this] { PerformSegue(skillsSegue); });
  shop_tabs::OnPress(powerupUpgradeTab.Get(), [this] { PerformSegue(powerupUpgradesSegue); });
}

void ShopTabMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  shop_tabs::Light(skillsTab.Get(), skillsSegue.GetDestination());
  shop_tabs::Light(powerupUpgradeTab.Get(), powerupUpgradesSegue.GetDestination());
}

}  // namespace gv
