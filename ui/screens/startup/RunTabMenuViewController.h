#pragma once

#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/screens/hud/GameplayHUDMenuViewController.h"
#include "ui/screens/objectives/ObjectivesMenuViewController.h"
#include "ui/screens/objectives/ObjectivesPopupMenuViewController.h"
#include "ui/screens/shop/SkatersTabMenuViewController.h"
#include "ui/screens/upgrades/UpgradesSegmentMenuViewController.h"

namespace gv {

class CloudConflictMenuViewController;
class LeaderboardsTabMenuViewController;
class PlayerStatsMenuViewController;
class SettingsMenuViewController;
// The settings lead back here: their link is compiled once, beside the settings screen; so is
// the link to the conflict screen.
extern template class MenuSegue<SettingsMenuViewController>;
extern template class MenuSegue<CloudConflictMenuViewController>;

/// The home screen: the logo, the play button, the missions button (the objectives popup) and the
/// objectives button (the objectives screen with its missions and daily-challenge tabs). Play
/// slides the logo up and starts the run once the logo has left the screen. Buttons bound in the
/// scene may lead to the settings, the skater shop and the skills list. The leaderboards button
/// opens the player's statistics, a tab beside the leaderboards. The daily button starts the day's
/// daily ride, the button beside it shows the day's leaderboard. While no run is on, a cloud
/// conflict found at start-up opens the
/// conflict screen.
class RunTabMenuViewController final : public MenuViewControllerOf<RunTabMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "RunTabMenuViewController";
  static const FieldTable<RunTabMenuViewController>& Fields();

  Outlet<RectTransform> playButton{"Play Button"};
  Outlet<UiButton> controllerPlayButton{"Play Button", "Controller Button"};
  Outlet<RectTransform> logo{"Logo", "Image"};
  Outlet<UiButton> leaderboardsButton{"Leaderboards Button"};
  Outlet<UiButton> missionsButton{"Missions Button"};
  Outlet<UiButton> objectivesButton{"Objectives Button"};
  Outlet<UiButton> dailyButton{"Daily Button"};
  Outlet<UiButton> dailyLeaderboardButton{"Daily Leaderboard Button"};
  MenuSegue<GameplayHUDMenuViewController> gameplaySegue;
  MenuSegue<ObjectivesPopupMenuViewController> objectivesSegue;
  MenuSegue<ObjectivesMenuViewController> objectivesScreenSegue;
  MenuSegue<SkatersTabMenuViewController> charactersSegue;
  MenuSegue<UpgradesSegmentMenuViewController> skillsSegue;
  MenuSegue<CloudConflictMenuViewController> cloudConflictSegue;
  MenuSegue<PlayerStatsMenuViewController> leaderboardsSegue;
  MenuSegue<LeaderboardsTabMenuViewController> dailyLeaderboardSegue;
  MenuSegue<SettingsMenuViewController> settingsSegue;

  float logoTransitionSpeed = 6.0f;  ///< per second: each frame the logo covers this times the frame time of its way left
  bool isPlaying = false;            ///< play was pressed; the logo slides up

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;
  void Action_Settings() { PerformSegue(settingsSegue); }
  void Action_Characters() { PerformSegue(charactersSegue); }
  void Action_Skills() { PerformSegue(skillsSegue); }
  /// Starts today's daily ride at once (the logo stays: the day's course is laid behind it).
  void Action_DailyRide();
  /// Opens the leaderboards on today's daily board.
  void Action_DailyLeaderboard();

 private:
  void SlideLogo();
  /// Whether this frame's press landed on the play button (the topmost interface element there).
  bool PlayButtonPressed() const;
  void PlayNavigate();
};

}  // namespace gv
