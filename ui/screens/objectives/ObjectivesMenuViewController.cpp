/*
 * Hosts the missions tab and the daily-challenge tab and decides where going back leads.
 * WillOpenWithSegue() notes an arrival from the game-end screen, and Action_Back() uses up that
 * note when it picks the segue. The back button and the back input both end in Action_Back(),
 * where a running mission cash-in holds them.
 */
#include "ui/screens/objectives/ObjectivesMenuViewController.h"

#include "ui/framework/MenuController.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/screens/gameend/GameEndMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {

void ObjectivesMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(missionsTab);
  members.Add(dailyChallengeTab);
  members.Add(backButton);
  members.Add(backSegue);
  members.Add(gameEndSegue);
  members.Add(missionsTabSegue);
  members.Add(dailyChallengeTabSegue);
}

void ObjectivesMenuViewController::Setup() {
  MenuViewController::Setup();
  // The stored handler keeps a reference to the segue, so bind may be given only members of this
  // screen, not locals. A missing tab or button is skipped.
  const auto bind = [this](Tab* tab, MenuSegueWrapper& segue) {
    if (UiButton* button = tab != nullptr ? tab->button.Get() : nullptr) {
      button->OnClick.Subscribe([this, &segue] { PerformSegue(segue); });
    }
  };
  bind(missionsTab.Get(), missionsTabSegue);
  bind(dailyChallengeTab.Get(), dailyChallengeTabSegue);
  if (UiButton* button = backButton.Get()) button->OnClick.Subscribe([this] { Action_Back(); });
}

void ObjectivesMenuViewController::WillOpenWithSegue(MenuSegueWrapper& segue) {
  MenuViewController::WillOpenWithSegue(segue);
  // Other identifiers leave the flag as it was; Action_Back() is what clears it.
  if (segue.GetIdentifier() == kFromGameEndIdentifier) didNavigateFromGameEnd = true;
}

void ObjectivesMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  CoinButton::UpdateCoinUI();
}

void ObjectivesMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  const auto show = [](Tab* tab, const MenuViewController* screen) {
    // Follows the tab's screen instead of the last press, so a tab is lit however its screen was
    // opened.
    if (tab != nullptr) tab->SetIsOn(screen != nullptr && screen->IsOpen());
  };
  show(missionsTab.Get(), missionsTabSegue.Destination());
  show(dailyChallengeTab.Get(), dailyChallengeTabSegue.Destination());
}

void ObjectivesMenuViewController::MenuButtonTapped() {
  MenuViewController::MenuButtonTapped();
  // A popup over the screens (the skip question) takes the back input for itself.
  const MenuViewController* root = menuController != nullptr ? menuController->rootMenuViewController : nullptr;
  // Without a menu controller or root screen there is no popup to look for, so going back is
  // allowed.
  if (root == nullptr || root->openPopupMenu == nullptr) Action_Back();
}

void ObjectivesMenuViewController::Action_Back() {
  const ObjectivesMissionsTabMenuViewController* missions = missionsTabSegue.Destination();
  // Returns before the flag is touched, so a press during the cash-in does nothing and a later one
  // still leads to the game end. missionsComplete drops one step after the last pause.
  if (missions != nullptr && missions->cashIn.missionsComplete) return;
  // The cast gives both arms the common base type, so back refers to the member segue itself.
  MenuSegueWrapper& back = didNavigateFromGameEnd ? static_cast<MenuSegueWrapper&>(gameEndSegue) : backSegue;
  // Cleared once the choice is made, so a later opening from the run tab goes back through
  // backSegue.
  didNavigateFromGameEnd = false;
  PerformSegue(back);
}

}  // namespace gv
