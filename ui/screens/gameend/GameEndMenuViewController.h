#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiText.h"
#include "run/replay/RunRecording.h"
#include "ui/framework/MenuSegue.h"
#include "ui/screens/settings/ReviewMenuViewController.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/VerticalTableView.h"
#include "ui/screens/gameend/ShadowFollower.h"
#include "ui/screens/hud/GameplayHUDMenuViewController.h"
#include "ui/screens/objectives/ObjectivesPopupMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {

class PlayerPoints;

/// Closes a run. Entered with "Game_End" (the revive offer ran out) it settles the run once: the
/// run's coins are banked, missions end their run, the lifetime statistics and the high score are
/// saved, the high score and the best combo are posted to their leaderboards, the run is
/// reported, and every second run end shows an interstitial. It shows the score, the best combo,
/// the coins, the points by kind of trick and the player's skater and board dancing. While a
/// mission is complete it opens the objectives popup, which pays the missions. Entered any other
/// way (back from the popup, or back from watching the run's replay) it settles nothing and still
/// shows the settled run.
///
/// "Watch replay" plays the settled run's recording on the run with the HUD; the replay ends at
/// the recording's end or when the player pauses, and comes back here.
class GameEndMenuViewController final : public MenuViewControllerOf<GameEndMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "GameEndMenuViewController";
  /// The translation keys of the statistics rows. The screen's other fields are the base's.
  static const FieldTable<GameEndMenuViewController>& Fields();
  static constexpr std::string_view kGameEndIdentifier = "Game_End";
  static constexpr int kRunsPerInterstitial = 2;

  GameEndMenuViewController() = default;
  /// A copy keeps the authored keys; it shows no models and settles anew.
  GameEndMenuViewController(const GameEndMenuViewController& other);

  // ---- outlets ----
  Outlet<UiButton> shareButton{"Share Button"};
  Outlet<UiButton> restartButton{"Restart Button"};
  Outlet<UiButton> quitButton{"Quit Button"};
  Outlet<VerticalTableView> statTable{"Stat Table"};
  Outlet<UiText> scoreText{"Labels", "Score"};
  Outlet<UiText> bestComboText{"Labels", "Best Combo"};
  Outlet<UiText> coinsText{"Labels", "Coins"};
  Outlet<UiText> extraCoinsText{"Labels", "Extra"};
  Outlet<UiButton> watchReplayButton{"Watch Replay Button"};
  Outlet<RectTransform> characterRoot{"Root"};
  Outlet<ShadowFollower> shadowTransform{"Shadow"};

  // ---- segues ----
  MenuSegue<GameplayHUDMenuViewController> restartSegue;
  MenuSegue<GameplayHUDMenuViewController> watchReplaySegue{"Watch_Replay"};
  MenuSegue<RunTabMenuViewController> quitSegue;
  MenuSegue<ObjectivesPopupMenuViewController> missionsSegue{"From_Game_End"};
  MenuSegue<ReviewMenuViewController> reviewSegue;

  // ---- scene data ----
  std::string distanceKey = "ge_distance";
  std::string grindKey = "ge_grind";
  std::string grabKey = "ge_grab";
  std::string flipTrickKey = "ge_flip_trick";
  std::string manualKey = "ge_manual";

  // ---- state ----
  NodeRef currentCharacter;  ///< the shown skater model, owned by this screen
  NodeRef currentBoard;      ///< the shown board model
  int statItemCount = 0;
  /// Run ends left until the next interstitial; kept for the game's life, never saved.
  static int& AdWaitCounter();
  /// A picture of the run to share; nothing in the game takes one yet, so sharing stays off.
  bool hasScreenshot = false;

  // Captured from the run when it is settled.
  int highScore = 0;
  int gameBestCombo = 0;
  int gameScore = 0;
  int gameLongestGrind = 0;
  int gameTotalGrindDistance = 0;
  int gameLongestManual = 0;
  int gameTotalManualDistance = 0;
  int gameTricksPerformed = 0;
  int gameHighestMultiplier = 0;
  int gameTotalBails = 0;
  /// The settled run as it was recorded, to watch again.
  std::optional<RunRecording> settledRun;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void WillOpenWithSegue(MenuSegueWrapper& segue) override;
  void DidOpen() override;
  void UpdateFrame() override;
  /// While the objectives popup is open over the screen, the pad moves among the popup's widgets
  /// only: the screen's own buttons stay out of reach under it.
  std::vector<FocusableView*> GetFocusableViews() override;
  FocusableView* GetDefaultFocusedElement() override;

  /// The objectives popup's mission rewards, shown beside the run's coins: "+ amount" when above 0.
  void UpdateExtraCoins(int extraCoinsEarned);

  void Action_Share() {}
  void Action_Restart();
  void Action_Quit();
  void Action_WatchReplay();

 private:
  /// The run's settlement, in this order (each save is its own batch).
  void SettleRun();
  void ShowCharacter();
  void FillStatTable(const PlayerPoints& points);
  void AddStatItem(const std::string& key, int amount);
  void CaptureRunValues(const PlayerPoints& points);
  /// The high score to the score board and the best combo to the combo board.
  void PostToLeaderboards() const;
  void SaveStatistics();
  void ReportGamesPlayed();
  void ReviewOrInterstitial();
  void DestroyShownModels();
  bool IsPopupOpen() const;
  bool IsReviewOpen() const;
};

}  // namespace gv
