/*
 * Drives the shipped menu through taps and pad focus to check the two daily-ride buttons of the
 * run tab. The fixture saves the settings of a player who is not new and runs frames until the run
 * tab shows, so each test begins there. One test checks size and pad reach; the other follows the
 * buttons to the leaderboard and into the ride, comparing the screens with the shared daily ride
 * controller.
 */
#include <gtest/gtest.h>

#include "core/ui/UiText.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/SettingsData.h"
#include "progression/DailyRideController.h"
#include "tests/screens/ScreenTestGame.h"
#include "ui/framework/FocusController.h"
#include "ui/framework/FocusableView.h"
#include "ui/screens/hud/GameplayHUDMenuViewController.h"
#include "ui/screens/leaderboard/LeaderboardMenuViewController.h"
#include "ui/screens/leaderboard/LeaderboardsTabMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {
namespace {

using testing::ScreenTestGame;

/// The shipped game at the run tab of a returning player.
class DailyRideScreensTest : public ::testing::Test {
 protected:
  DailyRideScreensTest() {
    SettingsData& settings = *SettingsData::Shared();
    DB::BatchSave(settings, [&] { settings.ShouldVerifyAnalyticsForNewUser.SetValue(false); });
    GameData& data = *GameData::Shared();
    DB::BatchSave(data, [&] { data.NewUser.SetValue(false); });
    // Waits at most 600 frames. Running out fails nothing here, so the tests find out through
    // their own checks that the tab is open or the button active.
    for (int frame = 0; frame < 600 && !RunTab().IsHierarchyOpen(); ++frame) game.Frame();
  }
  RunTabMenuViewController& RunTab() const { return *game.Screen<RunTabMenuViewController>(); }
  // A failed ASSERT leaves only this helper, not the calling test, which carries on to its next
  // line. The extra frame lets the tap take effect before the caller looks.
  void TapOn(const Component* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetNode().ActiveInHierarchy()) << button->GetNode().Name() << " is hidden";
    game.TapOn(*button->GetNode().GetComponent<RectTransform>());
    game.Frame();
  }

  ScreenTestGame game{390, 844, ScreenTestGame::Start::ShippedMenu};
};

// Both daily buttons are big enough to touch and reached by the pad from the run tab's default.
TEST_F(DailyRideScreensTest, TheDailyButtonsAreTouchSizedAndReachedByThePad) {
  ASSERT_TRUE(RunTab().IsHierarchyOpen());
  FocusController& focus = FocusController::Shared();
  focus.RefreshFocusItems();
  // Moves only when nothing has focus, so an existing default stays the starting point.
  if (focus.FocusedView() == nullptr) focus.MoveFocus(FocusController::FocusChangeDirection::Down);
  const auto reached = ScreenTestGame::PadReachable();
  for (const UiButton* button : {RunTab().dailyButton.Get(), RunTab().dailyLeaderboardButton.Get()}) {
    ASSERT_NE(button, nullptr);
    SCOPED_TRACE(button->GetNode().Name());
    EXPECT_TRUE(reached.count(button->GetNode().GetComponent<FocusableView>()));
    const RectTransform& rect = *button->GetNode().GetComponent<RectTransform>();
    // On a 390-point phone with a surface 1000 units wide, 120 units come to 46.8 points.
    EXPECT_GE(rect.sizeDelta.x, 120.0f);
    EXPECT_GE(rect.sizeDelta.y, 120.0f);
  }
}

// The daily button starts the day's ride on the HUD; the board button opens the day's board under
// the daily ride's title.
TEST_F(DailyRideScreensTest, TheDailyButtonsStartTheRideAndOpenTheDaysBoard) {
  TapOn(RunTab().dailyLeaderboardButton.Get());
  const LeaderboardMenuViewController& list = *game.Screen<LeaderboardMenuViewController>();
  ASSERT_TRUE(list.IsHierarchyOpen());
  EXPECT_EQ(list.leaderboardID, DailyRideController::Shared().TodaysLeaderboardId());
  EXPECT_EQ(list.titleKey, LeaderboardsTabMenuViewController::kDailyTitleKey);
  // The run tab must be showing again, since TapOn refuses a button that is inactive in the
  // hierarchy.
  game.Screen<LeaderboardsTabMenuViewController>()->Action_Back();
  game.Frame();
  ASSERT_TRUE(RunTab().IsHierarchyOpen());

  TapOn(RunTab().dailyButton.Get());
  EXPECT_TRUE(DailyRideController::Shared().IsRiding());
  EXPECT_TRUE(game.Screen<GameplayHUDMenuViewController>()->IsHierarchyOpen());
}

}  // namespace
}  // namespace gv
