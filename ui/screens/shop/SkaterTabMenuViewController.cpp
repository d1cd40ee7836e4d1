#include "ui/screens/shop/SkaterTabMenuViewController.h"

#include "ui/screens/shop/ShopTabs.h"
#include "ui/screens/startup/NavigationRootMenuViewController.h"

namespace gv {

void SkaterTabMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(skatersTab);
  members.Add(boardsTab);
  members.Add(backButton);
  members.Add(skatersSegue);
  members.Add(boardsSegue);
  members.Add(backSegue);
}

void SkaterTabMenuViewController::Setup() {
  MenuViewController::Setup();
  shop_tabs::OnPress(skatersTab.Get(), [this] { PerformSegue(skatersSegue); });
  shop_tabs::OnPress(boardsTab.Get(), [this] { PerformSegue(boardsSegue); });
  if (UiButton* button = backButton.Get()) button->OnClick.Subscribe([this] { PerformSegue(backSegue); });
  // The home bar's tabs lead to the same two shops; a row of its own would repeat them. Hidden,
  // the tabs still follow the open shop.
  if (dynamic_cast<const NavigationRootMenuViewController*>(ParentMenu()) != nullptr) {
    for (Tab* tab : {skatersTab.Get(), boardsTab.Get()}) {
      if (tab != nullptr) tab->GetNode().SetActive(false);
    }
  }
}

void SkaterTabMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  shop_tabs::Light(skatersTab.Get(), skatersSegue.GetDestination());
  shop_tabs::Light(boardsTab.Get(), boardsSegue.GetDestination());
}

}  // namespace gv
