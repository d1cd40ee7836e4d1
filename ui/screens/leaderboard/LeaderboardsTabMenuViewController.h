#pragma once

#include <string_view>

#include "core/ui/UiButton.h"
#include "services/gameservices/LeaderboardView.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/Tab.h"
#include "ui/screens/leaderboard/LeaderboardMenuViewController.h"
#include "ui/screens/settings/PlayerStatsMenuViewController.h"

namespace gv {

class RunTabMenuViewController;
// Links to screens named here only by their class are compiled once, beside those screens.
extern template class MenuSegue<RunTabMenuViewController>;

/// The leaderboards and the player's statistics, behind a tab bar: the scores tab shows the
/// high-score leaderboard, the combo tab the best-combo leaderboard (both in the one list screen,
/// the combo rows in the alternative template), the statistics tab the lifetime statistics. A tab
/// is lit while what it shows is on screen. The game service's own view of the leaderboards is
/// this screen (LeaderboardView), so showing the leaderboards from anywhere opens it.
class LeaderboardsTabMenuViewController final : public MenuViewControllerOf<LeaderboardsTabMenuViewController>,
                                                public LeaderboardView {
 public:
  static constexpr std::string_view kTypeName = "LeaderboardsTabMenuViewController";
  static constexpr std::string_view kScoresLeaderboardName = "Grindvale Competition";
  static constexpr std::string_view kComboLeaderboardName = "Best Combo";
  static constexpr std::string_view kScoresTitleKey = "leaderboard_title";
  static constexpr std::string_view kComboTitleKey = "leaderboard_combo_title";
  static constexpr std::string_view kDailyLeaderboardName = "Daily Ride";
  static constexpr std::string_view kDailyTitleKey = "ui_daily_ride";

  Outlet<Tab> scoresleaderboardTab{"Tab_Menu", "Scores Leaderboard Tab"};
  Outlet<Tab> comboleaderboardTab{"Tab_Menu", "Combo Leaderboard Tab"};
  Outlet<Tab> statsTab{"Tab_Menu", "Stats Tab"};
  Outlet<UiButton> backButton{"Back Button"};
  MenuSegue<LeaderboardMenuViewController> leaderboardSegue;
  MenuSegue<PlayerStatsMenuViewController> statsSegue;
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
  void Action_LeaderboardCombo();
  /// Today's daily-ride board (opened from the run tab's daily board button).
  void Action_LeaderboardDaily();
  void Action_Stats() { PerformSegue(statsSegue); }
  void Action_Back() { PerformSegue(backSegue); }

  /// Opens the high-score leaderboard.
  void ShowLeaderboards() override { Action_LeaderboardGameplay(); }

 private:
  /// Points the list screen at one leaderboard and opens it.
  void OpenLeaderboard(std::string_view name, const std::string& leaderboardID, bool altSprite,
                       std::string_view titleKey);
};

}  // namespace gv
