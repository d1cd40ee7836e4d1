/*
 * Launches the shipped menu with a chosen cloud save beside a small local one and drives the
 * conflict, confirm and update screens by taps, then checks what is shown, what the local data
 * holds and what the cloud store ends up with. CloudLaunch does the shared work: its constructor
 * prepares both saves and runs frames until a cloud screen opens, and the tests go on from there.
 * The prefix of the copy picks the route: "_V_:1" with more coins leads to the conflict screen,
 * "_V_:2" to the update screen. Local data and settings are reached through shared objects, so
 * tests read results there rather than from the screens alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localisation/TranslationSource.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/MemoryCloudSaveStore.h"
#include "persistence/SettingsData.h"
#include "progression/MissionsController.h"
#include "tests/screens/ScreenTestGame.h"
#include "ui/framework/FocusController.h"
#include "ui/screens/cloud/CloudConfirmMenuViewController.h"
#include "ui/screens/cloud/CloudConflictCheck.h"
#include "ui/screens/cloud/CloudConflictMenuViewController.h"
#include "run/tuning/ConstantsController.h"
#include "ui/screens/cloud/CloudUpdateMenuViewController.h"
#include "ui/screens/shop/StorePageOpener.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {
namespace {

using testing::ScreenTestGame;

/// The game launched by a returning player whose device holds 10 coins, one skater and one board,
/// with a cloud copy beside it, played by taps.
class CloudLaunch {
 public:
  // Both saves are prepared before the first frame run here, so the launch sequence already finds
  // the conflict. The copy's text is stored byte for byte, which lets a test compare a backup with
  // the string it passed in.
  explicit CloudLaunch(const std::string& cloudCopy) {
    CloudSaveStore::Install(&cloud);
    cloud.SaveGameDataToICloud("GameDataRX", std::vector<uint8_t>(cloudCopy.begin(), cloudCopy.end()));
    SettingsData& settings = *SettingsData::Shared();
    DB::BatchSave(settings, [&] { settings.ShouldVerifyAnalyticsForNewUser.SetValue(false); });
    DB::BatchSave(Data(), [&] {
      Data().NewUser.SetValue(false);
      Data().CoinAmount.SetValue(10);
    });
    // Stops at whichever cloud screen opens first, or after 600 frames. Running out is no failure
    // here; the test's own call to Shown reports the missing screen.
    for (int frame = 0; frame < 600 && !Open<CloudConflictMenuViewController>() && !Open<CloudUpdateMenuViewController>();
         ++frame) {
      game.Frame();
    }
    game.Frame();  // a version conflict moves on to the update screen
  }

  // A screen that is not present counts as closed, so this can be polled while the game is still
  // starting.
  template <typename Screen>
  bool Open() const {
    const Screen* screen = game.Screen<Screen>();
    return screen != nullptr && screen->IsHierarchyOpen();
  }
  template <typename Screen>
  Screen& Shown() const {
    // ASSERT macros need a function returning void, so a closed screen is recorded with EXPECT and
    // the test carries on.
    Screen* screen = game.Screen<Screen>();
    EXPECT_TRUE(screen != nullptr && screen->IsHierarchyOpen()) << Screen::kTypeName << " is not open";
    return *screen;
  }
  static GameData& Data() { return *GameData::Shared(); }
  // A failed ASSERT leaves only this function, not the calling test. The frame after the tap lets
  // its effect show before the next check.
  void TapOn(const Component* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetNode().ActiveInHierarchy()) << button->GetNode().Name() << " is hidden";
    game.TapOn(*button->GetNode().GetComponent<RectTransform>());
    game.Frame();
  }
  // The marker keeps a save that was never written distinct from one that is empty.
  std::string Cloud(const std::string& name) const {
    const std::vector<uint8_t>* bytes = cloud.SavedGame(name);
    return bytes != nullptr ? std::string(bytes->begin(), bytes->end()) : "<none>";
  }

  // Declared before the game so that it is destroyed after it: the constructor installs a pointer
  // to this member as the cloud store.
  MemoryCloudSaveStore cloud;
  ScreenTestGame game{390, 844, ScreenTestGame::Start::ShippedMenu};
};

// A copy with more coins, a second skater and an hour of play, as another device left it.
const std::string kRicherCopy =
    "_V_:1:NewUser:0:Coins:900:CharacterPurchaseStates:0|1|3|1|5|0:BoardPurchaseStates:0|1:_T_:3725:";

TEST(CloudScreensTest, ACopyWithMoreCoinsOpensTheConflictWithBothSidesShownAsStored) {
  CloudLaunch launch(kRicherCopy);
  auto& conflict = launch.Shown<CloudConflictMenuViewController>();
  const auto shown = [](const Outlet<UiText>& text) { return text->text; };
  EXPECT_EQ(shown(conflict.localCoins), "10");
  EXPECT_EQ(shown(conflict.cloudCoins), "900");
  EXPECT_EQ(shown(conflict.localSkaters), "1");
  // The list 0|1|3|1|5|0 reads as pairs of id and state: 0 and 3 are at 1, 5 is at 0, which makes
  // two skaters.
  EXPECT_EQ(shown(conflict.cloudSkaters), "2") << "only the entries that are 1 are owned";
  EXPECT_EQ(shown(conflict.cloudBoards), "1");
  // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds.
  EXPECT_EQ(shown(conflict.cloudTime), "1:2:5");
  EXPECT_EQ(launch.Data().CoinAmount.Value(), 10) << "nothing changes before the player chooses";
}

TEST(CloudScreensTest, EachChoiceAppliesItsSideAndKeepsTheOtherAsABackup) {
  // Each pass builds its own launch, so the second choice starts again from 10 local coins and the
  // untouched cloud copy.
  for (const bool takeCloud : {true, false}) {
    SCOPED_TRACE(takeCloud ? "the cloud copy" : "the local data");
    CloudLaunch launch(kRicherCopy);
    auto& conflict = launch.Shown<CloudConflictMenuViewController>();
    launch.TapOn(takeCloud ? conflict.cloudButton.Get() : conflict.localButton.Get());
    auto& confirm = launch.Shown<CloudConfirmMenuViewController>();
    EXPECT_EQ(confirm.message->text, TranslationSource::Shared().GetString(takeCloud ? "cloud_use_cloud" : "cloud_use_local"));

    launch.TapOn(confirm.noButton.Get());
    launch.Shown<CloudConflictMenuViewController>();
    EXPECT_TRUE(launch.Data().isICloudConflict) << "no settles nothing";
    launch.TapOn(takeCloud ? conflict.cloudButton.Get() : conflict.localButton.Get());
    // Taken right before "yes", because accepting the cloud copy replaces this data and the backup
    // has to be compared with what was there before.
    const std::string localBeforeTheChoice = launch.Data().GetDataString();
    launch.TapOn(confirm.yesButton.Get());

    launch.Shown<RunTabMenuViewController>();
    launch.game.Frames(3);
    EXPECT_TRUE(launch.Open<RunTabMenuViewController>()) << "a settled conflict does not come back";
    EXPECT_FALSE(launch.Data().isICloudConflict);
    EXPECT_EQ(launch.Data().CoinAmount.Value(), takeCloud ? 900 : 10);
    // Skater 3 is owned only in the cloud copy; value_or covers local data with no entry for it.
    EXPECT_EQ(launch.Data().CharacterPurchaseStates.GetValue("3").value_or(0), takeCloud ? 1 : 0);
    EXPECT_EQ(launch.Cloud("GameDataRX"), launch.Data().GetDataString()) << "the cloud now mirrors what won";
    if (takeCloud) {
      EXPECT_EQ(launch.Cloud("GameDataRX.local-backup"), localBeforeTheChoice);
      EXPECT_NE(localBeforeTheChoice.find(":Coins:10:"), std::string::npos);
    } else {
      EXPECT_EQ(launch.Cloud("GameDataRX.cloud-backup"), kRicherCopy);
    }
    // What won is saved through to the cloud from now on.
    DB::BatchSave(launch.Data(), [&] { launch.Data().CoinAmount.SetValue(42); });
    EXPECT_NE(launch.Cloud("GameDataRX").find(":Coins:42:"), std::string::npos);
  }
}

TEST(CloudScreensTest, ACopyFromANewerVersionGoesToTheUpdateScreenWhoseSkipHoldsUntilTheConflictScreenOpensAgain) {
  CloudLaunch launch("_V_:2:Coins:900:_T_:60:");
  auto& update = launch.Shown<CloudUpdateMenuViewController>();
  EXPECT_TRUE(launch.Data().isVersionConflict);

  // The confirmation applies nothing while the version conflict stands.
  auto& confirm = *launch.game.Screen<CloudConfirmMenuViewController>();
  // Set by hand, since this route never passed the conflict screen's buttons. Had the cloud side
  // been applied, the coins would read 900 instead of 10.
  confirm.useCloudData = true;
  confirm.Action_Yes();
  EXPECT_EQ(launch.Data().CoinAmount.Value(), 10);

  struct Store final : StorePageOpener {
    void OpenStorePage(const std::string& link) override { opened.push_back(link); }
    std::vector<std::string> opened;
  } store;
  // The store is a local of this test, so it is uninstalled again below before it goes out of
  // scope.
  StorePageOpener::Install(&store);
  launch.TapOn(update.updateButton.Get());
  EXPECT_EQ(store.opened, std::vector<std::string>{ConstantsController::Shared().app.appStoreURL()});
  // Without this, an empty link on both sides would satisfy the comparison above.
  EXPECT_FALSE(store.opened[0].empty());
  StorePageOpener::Install(nullptr);

  launch.TapOn(update.skipButton.Get());
  EXPECT_TRUE(SettingsData::Shared()->SkipICloudVersion.Value());
  launch.game.Frames(3);
  EXPECT_TRUE(launch.Open<RunTabMenuViewController>()) << "a skipped version conflict stays skipped";
  EXPECT_FALSE(ShouldOpenCloudConflict());

  launch.Data().isVersionConflict = false;  // a plain conflict opens the screen again, which clears the skip
  launch.game.Frames(2);
  launch.Shown<CloudConflictMenuViewController>();
  EXPECT_FALSE(SettingsData::Shared()->SkipICloudVersion.Value());
}

// From each screen's default widget the pad reaches every button of the screen.
TEST(CloudScreensTest, ThePadReachesEveryButtonOfTheCloudScreens) {
  // Starts from the focused widget, or moves down once to gain a focus if there is none, and then
  // looks for each button in the set the pad can reach. The frames run first so that a newly
  // opened screen is settled before the focus items are collected.
  const auto reachesAll = [](CloudLaunch& launch, std::initializer_list<const Component*> buttons) {
    launch.game.Frames(3);
    FocusController& focus = FocusController::Shared();
    focus.RefreshFocusItems();
    if (focus.FocusedView() == nullptr) focus.MoveFocus(FocusController::FocusChangeDirection::Down);
    ASSERT_NE(focus.FocusedView(), nullptr);
    const auto reached = ScreenTestGame::PadReachable();
    for (const Component* button : buttons) {
      ASSERT_NE(button, nullptr);
      EXPECT_TRUE(reached.count(button->GetNode().GetComponent<FocusableView>())) << button->GetNode().Name();
    }
  };
  CloudLaunch conflicting(kRicherCopy);
  auto& conflict = conflicting.Shown<CloudConflictMenuViewController>();
  reachesAll(conflicting, {conflict.localButton.Get(), conflict.cloudButton.Get()});
  // The confirm screen is reached through a real choice, so its buttons are checked in the state a
  // player meets.
  conflicting.TapOn(conflict.cloudButton.Get());
  auto& confirm = conflicting.Shown<CloudConfirmMenuViewController>();
  reachesAll(conflicting, {confirm.yesButton.Get(), confirm.noButton.Get()});

  // Play time is left out of this copy; the version alone is enough to bring up the update screen.
  CloudLaunch newer("_V_:2:Coins:900:");
  auto& update = newer.Shown<CloudUpdateMenuViewController>();
  reachesAll(newer, {update.updateButton.Get(), update.skipButton.Get()});
}

TEST(CloudScreensTest, PlayTimeReadsHoursMinutesAndSecondsWithoutLeadingZeros) {
  // The cases sit at the edges: 59 is the last value before a minute, 86399 the last second of a
  // day, and 360000 (100 times 3600) shows that hours run on past 24 instead of turning into days.
  const std::vector<std::pair<int, std::string>> cases{{0, "0:0:0"}, {59, "0:0:59"}, {3725, "1:2:5"}, {86399, "23:59:59"},
                                                       {360000, "100:0:0"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(CloudConflictMenuViewController::FormatSeconds(seconds), text);
}

}  // namespace
}  // namespace gv
