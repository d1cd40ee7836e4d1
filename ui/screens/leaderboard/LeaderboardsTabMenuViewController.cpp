#include "ui/screens/leaderboard/LeaderboardsTabMenuViewController.h"

#include "ui/framework/widgets/CoinButton.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {

void LeaderboardsTabMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(scoresleaderboardTab);
  members.Add(comboleaderboardTab);
  members.Add(backButton);
  members.Add(leaderboardSegue);
  members.Add(backSegue);
}

void LeaderboardsTabMenuViewController::Setup() {
  MenuViewController::Setup();
  if (Tab* tab = scoresleaderboardTab.Get()) {
    if (UiButton* button = tab->button.Get()) button->OnClick.Subscribe([this] { Action_LeaderboardGameplay(); });
  }
  if (Tab* tab = comboleaderboardTab.Get()) TrySetActive(tab->GetNode(), false);
  if (UiButton* button = backButton.Get()) button->OnClick.Subscribe([this] { Action_Back(); });
  LeaderboardView::Install(this);
}

void LeaderboardsTabMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  CoinButton::UpdateCoinUI();
}

void LeaderboardsTabMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  const LeaderboardMenuViewController* list = leaderboardSegue.Destination();
  const bool listShown = list != nullptr && list->IsHierarchyOpen();
  if (Tab* tab = scoresleaderboardTab.Get()) tab->SetIsOn(listShown && list->leaderboardName == kScoresLeaderboardName);
  if (Tab* tab = comboleaderboardTab.Get()) tab->SetIsOn(listShown && list->leaderboardName == kComboLeaderboardName);
}

void LeaderboardsTabMenuViewController::Action_LeaderboardGameplay() {
  if (LeaderboardMenuViewController* list = leaderboardSegue.Destination()) {
    list->leaderboardName = kScoresLeaderboardName;
    list->altSprite = false;
  }
  PerformSegue(leaderboardSegue);
}

}  // namespace gv
