/*
 * Plays the shipped home screens from start-up and checks that taps, screen actions and the pad
 * lead where they should. The fixture saves a returning player's flags, runs frames until the run
 * tab is open, then keeps the home bar's controller for the tests. From there each test moves with
 * taps or clicks and reads back which screens are open, which tabs are lit and what the saved data
 * holds. The tests share the same starting point, the open run tab, and the ones that loop depend
 * on each pass leaving a usable home screen behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/SettingsData.h"
#include "progression/SavedUpgradeLevels.h"
#include "progression/Skaters.h"
#include "run/tuning/ConstantsController.h"
#include "tests/screens/ScreenTestGame.h"
#include "ui/framework/widgets/CarrouselItemSelector.h"
#include "ui/framework/widgets/VerticalTableButton.h"
#include "ui/screens/objectives/ObjectivesMenuViewController.h"
#include "ui/screens/objectives/ObjectivesMissionsTabMenuViewController.h"
#include "ui/screens/objectives/ObjectivesPopupMenuViewController.h"
#include "ui/screens/shop/NotEnoughCoinsMenuViewController.h"
#include "ui/screens/shop/ShopTabMenuViewController.h"
#include "ui/screens/shop/SkatersTabMenuViewController.h"
#include "ui/screens/startup/NavigationRootMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"
#include "ui/screens/upgrades/UpgradesSegmentMenuViewController.h"

namespace gv {
namespace {

using testing::ScreenTestGame;

/// The game as it launches for a returning player, played by taps on the home screens.
class HomeTabsFlowTest : public ::testing::Test {
 protected:
  // The members are built before this body, and the flags are saved before the loop runs its first
  // frame. The loop stops as soon as the run tab opens; after 600 frames it gives up without
  // failing, so the tests assert the open tab themselves.
  HomeTabsFlowTest() {
    SettingsData& settings = *SettingsData::Shared();
    DB::BatchSave(settings, [&] { settings.ShouldVerifyAnalyticsForNewUser.SetValue(false); });
    DB::BatchSave(Data(), [&] { Data().NewUser.SetValue(false); });
    for (int frame = 0; frame < 600 && !Open<RunTabMenuViewController>(); ++frame) game.Frame();
    game.Frame();  // the tabs light in the home bar's first frame
    home = game.Screen<NavigationRootMenuViewController>();
  }

  template <typename Screen>
  bool Open() const {
    // A screen that can't be found counts as closed, so the start-up loop can ask before the menu
    // has one.
    const Screen* screen = game.Screen<Screen>();
    return screen != nullptr && screen->IsHierarchyOpen();
  }
  GameData& Data() { return *GameData::Shared(); }
  int Coins() { return Data().CoinAmount.Value(); }
  void SetCoins(int coins) {
    DB::BatchSave(Data(), [&] { Data().CoinAmount.SetValue(coins); });
  }
  /// A tap on a button, which must be shown.
  void TapOn(const Component* button) {
    // A failed ASSERT returns from this helper only. The calling test carries on, and its own next
    // check has to stop it.
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetNode().ActiveInHierarchy()) << button->GetNode().Name() << " is hidden";
    game.TapOn(*button->GetNode().GetComponent<RectTransform>());
  }
  /// Which of the home bar's tabs are lit: upgrades, run, skaters, boards.
  std::vector<bool> LitTabs() const {
    return {home->upgradesTab->IsOn(), home->runTab->IsOn(), home->skatersTab->IsOn(), home->boardsTab->IsOn()};
  }

  ScreenTestGame game{390, 844, ScreenTestGame::Start::ShippedMenu};
  NavigationRootMenuViewController* home = nullptr;
};

TEST_F(HomeTabsFlowTest, BuyASkaterWithItsPriceThenFallOneCoinShortOfAnUpgrade) {
  ASSERT_TRUE(Open<RunTabMenuViewController>());
  EXPECT_EQ(LitTabs(), (std::vector<bool>{false, true, false, false}));

  TapOn(home->skatersTab.Get());
  ASSERT_TRUE(Open<SkatersTabMenuViewController>());
  EXPECT_EQ(LitTabs(), (std::vector<bool>{false, false, true, false}));
  auto& shop = *game.Screen<SkatersTabMenuViewController>();
  const auto& order = ConstantsController::Shared().skaters.storeOrder;
  // The carrousel takes an index, so the skater's place in the store order is turned into one:
  // third in the list gives 2.
  shop.carrousel->FocusOnItem(static_cast<int>(std::find(order.begin(), order.end(), SkaterType::Bear) - order.begin()));
  game.Frame();
  // Exactly the price is the least that can buy: the purchase must go through and leave 0 coins.
  // It must also select the new skater.
  SetCoins(Skaters::GetPrice(SkaterType::Bear));
  TapOn(shop.buyButton.Get());
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Data().CharacterPurchaseStates.GetValue(Skaters::GetID(SkaterType::Bear), 0), 1);
  EXPECT_EQ(Data().SelectedCharacter.Value(), Skaters::GetID(SkaterType::Bear));

  TapOn(home->runTab.Get());
  ASSERT_TRUE(Open<RunTabMenuViewController>());
  EXPECT_FALSE(Open<SkatersTabMenuViewController>());

  TapOn(home->upgradesTab.Get());
  ASSERT_TRUE(Open<UpgradesSegmentMenuViewController>());
  EXPECT_EQ(LitTabs(), (std::vector<bool>{true, false, false, false}));
  EXPECT_TRUE(game.Screen<ShopTabMenuViewController>()->skillsTab->IsOn());
  const auto& row = game.Screen<UpgradesSegmentMenuViewController>()->upgrades.front();
  const int price = ConstantsController::Shared().upgrades.prices.front();
  // One coin short, so a price of 500 would leave the player with 499. The tap must open the offer
  // and change neither the coins nor the upgrade's saved level, which stays at 0.
  SetCoins(price - 1);
  TapOn(row.view->button.Get());
  ASSERT_TRUE(Open<NotEnoughCoinsMenuViewController>());
  EXPECT_EQ(Coins(), price - 1);
  EXPECT_EQ(SavedUpgradeLevels::Field(Data(), row.value).Value(), 0);

  TapOn(game.Screen<NotEnoughCoinsMenuViewController>()->exitButton.Get());
  EXPECT_FALSE(Open<NotEnoughCoinsMenuViewController>());
  TapOn(home->runTab.Get());
  EXPECT_TRUE(Open<RunTabMenuViewController>());
  EXPECT_EQ(LitTabs(), (std::vector<bool>{false, true, false, false}));
}

// The run tab's own ways on: its two objectives buttons, and the actions for buttons bound in the
// scene; each screen opens in its place under the home bar, and the bar's run tab leads back.
TEST_F(HomeTabsFlowTest, TheRunTabsButtonsAndActionsOpenTheirScreens) {
  auto* runTab = game.Screen<RunTabMenuViewController>();
  const struct {
    const char* name;
    std::function<void()> press;
    const MenuViewController* opens;
  } cases[] = {
      {"missions", [&] { TapOn(runTab->missionsButton.Get()); }, game.Screen<ObjectivesPopupMenuViewController>()},
      {"objectives", [&] { TapOn(runTab->objectivesButton.Get()); },
       game.Screen<ObjectivesMissionsTabMenuViewController>()},
      {"characters", [&] { runTab->Action_Characters(); }, game.Screen<SkatersTabMenuViewController>()},
      {"skills", [&] { runTab->Action_Skills(); }, game.Screen<UpgradesSegmentMenuViewController>()},
  };
  // Each case starts from the run tab and must find its way back there, or the next pass stops at
  // its first assertion.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Open<RunTabMenuViewController>());
    c.press();
    game.Frame();
    ASSERT_NE(c.opens, nullptr);
    EXPECT_TRUE(c.opens->IsHierarchyOpen());
    // A popup is left by its own back button, the other screens through the home bar. The button
    // tapped is the objectives popup's, so a case with a different popup needs its own way out.
    if (c.opens->isPopup) {
      TapOn(game.Screen<ObjectivesPopupMenuViewController>()->backButton.Get());
      EXPECT_FALSE(c.opens->IsHierarchyOpen());
    } else {
      TapOn(home->runTab.Get());
    }
  }
  EXPECT_TRUE(Open<RunTabMenuViewController>());
}

// Every home screen a tab opens is played by the pad too: from its default widget the pad
// reaches the home bar's tabs and the screen's own buttons.
TEST_F(HomeTabsFlowTest, ThePadReachesEveryTabFromEachHomeScreen) {
  ASSERT_TRUE(Open<RunTabMenuViewController>());
  FocusController& focus = FocusController::Shared();
  // The run tab is open at the start and comes last here, so each click goes to a tab other than
  // the current one.
  for (Tab* tab : {home->upgradesTab.Get(), home->skatersTab.Get(), home->boardsTab.Get(), home->runTab.Get()}) {
    SCOPED_TRACE(tab->GetNode().Name());
    tab->button->Click();
    game.Frames(2);
    focus.RefreshFocusItems();
    // The screen may open with nothing focused; one move down then has to land on a widget,
    // because the search below needs a starting point.
    if (focus.FocusedView() == nullptr) focus.MoveFocus(FocusController::FocusChangeDirection::Down);
    ASSERT_NE(focus.FocusedView(), nullptr);
    const auto reached = ScreenTestGame::PadReachable();
    for (const Tab* other : {home->upgradesTab.Get(), home->runTab.Get(), home->skatersTab.Get(), home->boardsTab.Get()}) {
      EXPECT_TRUE(reached.count(other->GetNode().GetComponent<FocusableView>())) << other->GetNode().Name();
    }
    // Finding the other tabs must not have selected them: the clicked one is still lit.
    EXPECT_TRUE(tab->IsOn());
  }
}

}  // namespace
}  // namespace gv
