#pragma once

#include <string>

#include "core/ui/UiButton.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/VerticalTableView.h"

namespace gv {

/// The player's lifetime statistics, one row each: the best combo, the points earned, the longest
/// and the total grind, the tricks, the highest multiplier and the bails. Rows alternate between
/// two templates. It is a tab of the leaderboards, and its leaderboard button (shown while the
/// player is signed in) opens the high scores.
class PlayerStatsMenuViewController final : public MenuViewControllerOf<PlayerStatsMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "PlayerStatsMenuViewController";
  static const FieldTable<PlayerStatsMenuViewController>& Fields();

  Outlet<VerticalTableView> table{"Table"};
  Outlet<UiButton> leaderboardButton{"Leaderboard Button"};

  /// Rows added so far; it counts on across openings, so the first row's template alternates
  /// between openings as every other row does.
  int itemCount = 0;
  // Translation keys of the rows' names.
  std::string bestComboKey = "stat_best_combo";
  std::string totalPointsEarnedKey = "stat_total_points";
  std::string longestGrindKey = "stat_longest_grind";
  std::string totalGrindKey = "stat_total_grind";
  std::string longestManualKey = "stat_longest_manual";
  std::string totalManualKey = "stat_total_manual";
  std::string tricksKey = "stat_tricks";
  std::string highestMultiplierKey = "stat_highest_multiplier";
  std::string bailsKey = "stat_bails";

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  /// The leaderboard button while it shows; signed out, the tab bar's default.
  FocusableView* GetDefaultFocusedElement() override;
  /// Rebuilds the rows from the saved statistics.
  void UpdateUI();
  /// Shows the high-score leaderboard.
  void Action_ShowLeaderboard();

 private:
  void AddStatItem(const std::string& key, int amount);
};

}  // namespace gv
