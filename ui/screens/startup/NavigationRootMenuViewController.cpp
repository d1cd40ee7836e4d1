/*
 * Ties each tab to a segue in both directions: a press performs the segue, and in each frame the
 * segue's destination decides the tab's light. Because the light comes from the destination and
 * not from the press, it also follows a screen opened or closed by other means. The tab and segue
 * pairs in Setup and UpdateFrame must therefore match.
 */
#include "ui/screens/startup/NavigationRootMenuViewController.h"

#include "ui/screens/shop/ShopTabs.h"

namespace gv {

void NavigationRootMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(coinButton);
  members.Add(upgradesTab);
  members.Add(runTab);
  members.Add(skatersTab);
  members.Add(boardsTab);
  members.Add(settingsButton);
  members.Add(settingsSegue);
  members.Add(shopSegue);
  members.Add(runSegue);
  members.Add(skatersSegue);
  members.Add(boardsSegue);
}

void NavigationRootMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = settingsButton.Get()) button->OnClick.Subscribe([this] { PerformSegue(settingsSegue); });
  // The upgrades tab leads through shopSegue; the other tabs share a name with their segue.
  shop_tabs::OnPress(upgradesTab.Get(), [this] { PerformSegue(shopSegue); });
  shop_tabs::OnPress(runTab.Get(), [this] { PerformSegue(runSegue); });
  shop_tabs::OnPress(skatersTab.Get(), [this] { PerformSegue(skatersSegue); });
  shop_tabs::OnPress(boardsTab.Get(), [this] { PerformSegue(boardsSegue); });
  if (CoinButton* coins = coinButton.Get()) coins->UpdateUI();
}

void NavigationRootMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  shop_tabs::Light(upgradesTab.Get(), shopSegue.GetDestination());
  shop_tabs::Light(runTab.Get(), runSegue.GetDestination());
  shop_tabs::Light(skatersTab.Get(), skatersSegue.GetDestination());
  shop_tabs::Light(boardsTab.Get(), boardsSegue.GetDestination());
}

}  // namespace gv
