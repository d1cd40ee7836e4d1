#pragma once

#include <string_view>

#include "core/ui/UiButton.h"
#include "services/gameservices/LeaderboardView.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/Tab.h"
#include "ui/screens/leaderboard/LeaderboardMenuViewController.h"

namespace gv {

class RunTabMenuViewController;

/// The leaderboards, behind a tab bar: the scores tab opens the high-score leaderboard, lit while
/// it is shown. The game service's own view of the leaderboards is this screen (LeaderboardView),
/// so showing the leaderboards from anywhere opens it. There is no combo leaderboard: its tab is
/// hidden.
class LeaderboardsTabMenuViewController final : public MenuViewControllerOf<LeaderboardsTabMenuViewController>,
                                                public LeaderboardView {
 public:
  static constexpr std::string_view kTypeName = "LeaderboardsTabMenuViewController";
  static constexpr std::string_view kScoresLeaderboardName = "Grindvale Competition";
  static constexpr std::string_view kComboLeaderboardName = "Best Combo";

  Outlet<Tab> scoresleaderboardTab{"Tab_Menu", "Scores Leaderboard Tab"};
  Outlet<Tab> comboleaderboardTab{"Tab_Menu", "Combo Leaderboard Tab"};
  Outlet<UiButton> backButton{"Back Button"};
  MenuSegue<LeaderboardMenuViewController> leaderboardSegue;
  MenuSegue<RunTabMenuViewController> backSegue;

  LeaderboardsTabMenuViewController() = default;
  /// A copy is a screen of its own: it is not the installed view until its Setup.
  LeaderboardsTabMenuViewController(const LeaderboardsTabMenuViewController& other)
      : MenuViewControllerOf<LeaderboardsTabMenuViewController>(other), LeaderboardView() {}
  ~LeaderboardsTabMenuViewController() override { LeaderboardView::Uninstall(this); }

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;

  void Action_LeaderboardGameplay();
  void Action_Back() { PerformSegue(backSegue); }

  /// Opens the high-score leaderboard.
  void ShowLeaderboards() override { Action_LeaderboardGameplay(); }
};

}  // namespace gv
