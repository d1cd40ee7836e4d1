/*
 * Serves several leaderboards with one list screen by writing the board's name, id, row style and
 * title key into the segue's destination before going there. The name written there is also what
 * UpdateFrame() compares to light a tab, so the chosen tab is not recorded anywhere else.
 */
#include "ui/screens/leaderboard/LeaderboardsTabMenuViewController.h"

#include "progression/DailyRideController.h"
#include "run/tuning/ConstantsController.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/screens/shop/ShopTabs.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {

void LeaderboardsTabMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(scoresleaderboardTab);
  members.Add(comboleaderboardTab);
  members.Add(statsTab);
  members.Add(backButton);
  members.Add(leaderboardSegue);
  members.Add(statsSegue);
  members.Add(backSegue);
}

void LeaderboardsTabMenuViewController::Setup() {
  MenuViewController::Setup();
  shop_tabs::OnPress(scoresleaderboardTab.Get(), [this] { Action_LeaderboardGameplay(); });
  shop_tabs::OnPress(comboleaderboardTab.Get(), [this] { Action_LeaderboardCombo(); });
  shop_tabs::OnPress(statsTab.Get(), [this] { Action_Stats(); });
  if (UiButton* button = backButton.Get()) button->OnClick.Subscribe([this] { Action_Back(); });
  // Paired with Uninstall(this) in the destructor, so the screen does not stay installed after it
  // is gone.
  LeaderboardView::Install(this);
}

void LeaderboardsTabMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  CoinButton::UpdateCoinUI();
}

void LeaderboardsTabMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  const LeaderboardMenuViewController* list = leaderboardSegue.Destination();
  // With the daily board open the list is shown, but its name matches neither comparison below, so
  // both leaderboard tabs stay dark.
  const bool listShown = list != nullptr && list->IsHierarchyOpen();
  if (Tab* tab = scoresleaderboardTab.Get()) tab->SetIsOn(listShown && list->leaderboardName == kScoresLeaderboardName);
  if (Tab* tab = comboleaderboardTab.Get()) tab->SetIsOn(listShown && list->leaderboardName == kComboLeaderboardName);
  shop_tabs::Light(statsTab.Get(), statsSegue.Destination());
}

void LeaderboardsTabMenuViewController::Action_LeaderboardGameplay() {
  OpenLeaderboard(kScoresLeaderboardName, ConstantsController::Shared().leaderboards.gameplay(), false,
                  kScoresTitleKey);
}

void LeaderboardsTabMenuViewController::Action_LeaderboardCombo() {
  OpenLeaderboard(kComboLeaderboardName, ConstantsController::Shared().leaderboards.combo(), true, kComboTitleKey);
}

void LeaderboardsTabMenuViewController::Action_LeaderboardDaily() {
  // The id is asked for at each call instead of being kept, because it depends on the day. An
  // empty id would make the list screen fall back to the high-score leaderboard under the daily
  // title.
  OpenLeaderboard(kDailyLeaderboardName, DailyRideController::Shared().TodaysLeaderboardId(), false, kDailyTitleKey);
}

void LeaderboardsTabMenuViewController::OpenLeaderboard(std::string_view name, const std::string& leaderboardID,
                                                        bool altSprite, std::string_view titleKey) {
  // The fields are set before PerformSegue() because the list screen reads the id and title key as
  // it opens. All four are written each time, so nothing stays from the board before, such as the
  // combo's alternative rows. Without a destination the segue is still performed.
  if (LeaderboardMenuViewController* list = leaderboardSegue.Destination()) {
    list->leaderboardName = name;
    list->leaderboardID = leaderboardID;
    list->altSprite = altSprite;
    list->titleKey = titleKey;
  }
  PerformSegue(leaderboardSegue);
}

}  // namespace gv
