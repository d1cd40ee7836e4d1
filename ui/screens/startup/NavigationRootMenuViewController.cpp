#include "ui/screens/startup/NavigationRootMenuViewController.h"

#include "ui/framework/FocusableView.h"

namespace gv {

namespace {

/// A tab whose screen the game does not have yet: shown, dimmed by its button, never focused.
void ShowTabWithoutScreen(Tab* tab) {
  if (tab == nullptr) return;
  if (UiButton* button = tab->button.Get()) button->interactable = false;
  if (FocusableView* focus = tab->GetNode().GetComponent<FocusableView>()) focus->focusEnabled = false;
  tab->SetIsOn(false);
}

}  // namespace

void NavigationRootMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(coinButton);
  members.Add(upgradesTab);
  members.Add(runTab);
  members.Add(skatersTab);
  members.Add(boardsTab);
  members.Add(settingsButton);
  members.Add(runSegue);
}

void NavigationRootMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = settingsButton.Get()) button->GetNode().SetActive(false);
  if (Tab* tab = runTab.Get(); tab != nullptr && tab->button) {
    tab->button->OnClick.Subscribe([this] { PerformSegue(runSegue); });
  }
  for (Tab* tab : {upgradesTab.Get(), skatersTab.Get(), boardsTab.Get()}) ShowTabWithoutScreen(tab);
  if (CoinButton* coins = coinButton.Get()) coins->UpdateUI();
}

void NavigationRootMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  if (Tab* tab = runTab.Get()) {
    const RunTabMenuViewController* screen = runSegue.Destination();
    tab->SetIsOn(screen != nullptr && screen->IsOpen());
  }
}

}  // namespace gv
