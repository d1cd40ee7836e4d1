/*
 * Turns button presses into screen changes and holds a main run back until the logo has slid away.
 * Setup wires the buttons: those with a link follow it at once, while play only raises isPlaying,
 * either from the controller button's click or from the pointer test in UpdateFrame. From then on
 * SlideLogo moves the logo every frame until PlayNavigate lowers the flag and starts the run.
 * DidOpen clears the flag and puts the logo home, so each visit begins in the same state.
 */
#include "ui/screens/startup/RunTabMenuViewController.h"

#include "audio/SoundPlayer.h"
#include "core/input/Input.h"
#include "core/math/MathUtil.h"
#include "core/templates/TunedRanges.h"
#include "core/time/Time.h"
#include "core/ui/UiCanvas.h"
#include "run/control/SceneController.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/screens/cloud/CloudConflictCheck.h"
#include "ui/screens/cloud/CloudConflictMenuViewController.h"
#include "ui/screens/leaderboard/LeaderboardsTabMenuViewController.h"
#include "ui/screens/settings/PlayerStatsMenuViewController.h"
#include "ui/screens/settings/SettingsMenuViewController.h"
#include "ui/screens/startup/MainRunStart.h"
#include "ui/screens/cloud/CloudConfirmMenuViewController.h"
#include "ui/screens/cloud/CloudUpdateMenuViewController.h"
#include "ui/screens/objectives/ObjectivesMenuViewController.h"
#include "ui/screens/tutorial/TutorialRootMenuViewController.h"
#include "ui/screens/tutorial/TutorialSteerMenuViewController.h"

namespace gv {

// The links to this screen from screens that declare it without its class.
template class MenuSegue<RunTabMenuViewController>;

namespace {
constexpr Vec2 kLogoHome{0.0f, 0.0f};
// The target lies 100 above the height that starts the run because the slide covers only part of
// the gap each frame. Aimed at 1000 itself, the logo would near that height without passing it,
// and the run would not start.
constexpr Vec2 kLogoGone{0.0f, 1100.0f};
constexpr float kLogoOffScreenY = 1000.0f;  ///< the run starts once the logo has passed this height
}  // namespace

const FieldTable<RunTabMenuViewController>& RunTabMenuViewController::Fields() {
  static const FieldTable<RunTabMenuViewController> table{
      Field("logoTransitionSpeed", &RunTabMenuViewController::logoTransitionSpeed, kSpeedRange),
  };
  return table;
}

void RunTabMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(playButton);
  members.Add(controllerPlayButton);
  members.Add(logo);
  members.Add(leaderboardsButton);
  members.Add(missionsButton);
  members.Add(objectivesButton);
  members.Add(dailyButton);
  members.Add(dailyLeaderboardButton);
  members.Add(gameplaySegue);
  members.Add(objectivesSegue);
  members.Add(objectivesScreenSegue);
  members.Add(charactersSegue);
  members.Add(skillsSegue);
  members.Add(cloudConflictSegue);
  members.Add(settingsSegue);
  members.Add(leaderboardsSegue);
  members.Add(dailyLeaderboardSegue);
}

void RunTabMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = controllerPlayButton.Get()) button->OnClick.Subscribe([this] { isPlaying = true; });
  if (UiButton* button = missionsButton.Get()) button->OnClick.Subscribe([this] { PerformSegue(objectivesSegue); });
  if (UiButton* button = objectivesButton.Get()) {
    button->OnClick.Subscribe([this] { PerformSegue(objectivesScreenSegue); });
  }
  if (UiButton* button = leaderboardsButton.Get()) {
    button->OnClick.Subscribe([this] { PerformSegue(leaderboardsSegue); });
  }
  if (UiButton* button = dailyButton.Get()) button->OnClick.Subscribe([this] { Action_DailyRide(); });
  if (UiButton* button = dailyLeaderboardButton.Get()) {
    button->OnClick.Subscribe([this] { Action_DailyLeaderboard(); });
  }
}

void RunTabMenuViewController::Action_DailyRide() {
  // A pressed play wins over the daily ride, since the slide already under way will start the main
  // run by itself.
  if (IsMainRunRunning() || isPlaying) return;
  StartDailyRide(*this, gameplaySegue);
}

void RunTabMenuViewController::Action_DailyLeaderboard() {
  PerformSegue(dailyLeaderboardSegue);
  // The daily board is chosen after the segue, on the screen it leads to; without a destination
  // the choice is skipped.
  if (LeaderboardsTabMenuViewController* leaderboards = dailyLeaderboardSegue.Destination()) {
    leaderboards->Action_LeaderboardDaily();
  }
}

void RunTabMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  SoundPlayer::Shared().PlayMusic(MusicType::Menu);
  // Replaces whatever game type an earlier ride left behind.
  if (SceneController* scenes = SceneController::Shared()) scenes->currentGameType = GameType::Main;
  CoinButton::UpdateCoinUI();
  isPlaying = false;
  if (RectTransform* image = logo.Get()) image->anchoredPosition = kLogoHome;
}

void RunTabMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  // Runs before the press is read, so a press on the play button first moves the logo in the next
  // update.
  SlideLogo();
  if (IsMainRunRunning()) return;
  if (PlayButtonPressed()) isPlaying = true;
  if (ShouldOpenCloudConflict()) PerformSegue(cloudConflictSegue);
}

void RunTabMenuViewController::SlideLogo() {
  RectTransform* image = logo.Get();
  if (!isPlaying) {
    if (image != nullptr) image->anchoredPosition = kLogoHome;
    return;
  }
  // With no logo to wait for, play starts the run at once.
  if (image == nullptr) {
    PlayNavigate();
    return;
  }
  // At speed 6 and 60 frames a second the blend is 0.1: the logo goes from 0 to 110, then 209, and
  // passes 1000 on the 23rd frame. The clamp matters for frames longer than 1/6 s, which would
  // otherwise throw it past the target.
  const float blend = Clamp01(Time::Shared().DeltaTime() * logoTransitionSpeed);
  image->anchoredPosition += (kLogoGone - image->anchoredPosition) * blend;
  if (image->anchoredPosition.y > kLogoOffScreenY) PlayNavigate();
}

bool RunTabMenuViewController::PlayButtonPressed() const {
  const Input& input = Input::Shared();
  const RectTransform* button = playButton.Get();
  if (!input.PointerPressed() || button == nullptr) return false;
  const UiCanvas* canvas = UiCanvas::Of(GetNode());
  // An element lying over the button is picked instead of it, so a press there does not count as
  // play.
  return canvas != nullptr && canvas->Pick(input.PointerPosition()) == &button->GetNode();
}

void RunTabMenuViewController::PlayNavigate() {
  // Lowered before the start, so that a later SlideLogo does not start the run a second time.
  isPlaying = false;
  StartMainRun(*this, gameplaySegue);
}

}  // namespace gv
