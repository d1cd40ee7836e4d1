#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ui/RectTransform.h"
#include "core/ui/UiText.h"
#include "persistence/LeaderboardScore.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/VerticalTableView.h"

namespace gv {

/// The top 50 entries of a leaderboard, rank 1 first: the first three with their trophies, the
/// signed-in player's own entries marked, under the board's title. Every opening asks the game service again and shows its
/// first answer, one frame after it arrives; until then (for ever, when the service never answers)
/// the loading indicator shows.
class LeaderboardMenuViewController final : public MenuViewControllerOf<LeaderboardMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "LeaderboardMenuViewController";
  static const FieldTable<LeaderboardMenuViewController>& Fields();
  static constexpr int kShownEntries = 50;

  Outlet<VerticalTableView> table{"Table"};
  Outlet<RectTransform> loadingIndicator{"Loading Indicator"};
  Outlet<UiText> title{"Board", "Title"};

  bool shouldLoadScores = false;  ///< an answer waits to be shown
  std::optional<std::vector<LeaderboardScore>> loadedScores;
  int offset = 0;  ///< rows added since the opening
  std::string leaderboardName;  ///< the board shown, set by the opener ("Grindvale Competition")
  std::string leaderboardID;    ///< the leaderboard asked for; empty: the tuning's high-score leaderboard
  bool altSprite = false;       ///< rows use the alternative row template
  std::string titleKey = "leaderboard_title";  ///< translation key of the board's title, set by the opener

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;

 private:
  void ShowLoadedScores();
  void AddRow(int rank, const std::string& name, const std::string& score, bool ownEntry);

  /// Counts the openings, so an answer to an earlier one is told apart.
  int request_ = 0;
};

}  // namespace gv
