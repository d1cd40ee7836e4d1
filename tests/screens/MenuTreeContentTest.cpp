/*
 * Loads the whole shipped menu and checks how its tree is put together: which screens exist, whose
 * children they are, which ones are popups and which tab a container has open. Each test builds
 * its own game at the shipped menu, runs one frame and then looks screens up by type. No input is
 * sent, so the checks see the tree as it stands right after the start. Null checks come first
 * where a later line reads through the pointer, and relations between screens are checked by
 * comparing addresses.
 */
#include <gtest/gtest.h>

#include "tests/screens/ScreenTestGame.h"
#include "tests/support/FailOnDevLogErrors.h"
#include "ui/framework/MenuController.h"
#include "ui/screens/gameend/GameEndMenuViewController.h"
#include "ui/screens/hud/GameplayHUDMenuViewController.h"
#include "ui/screens/objectives/ObjectivesMenuViewController.h"
#include "ui/screens/objectives/ObjectivesMissionsTabMenuViewController.h"
#include "ui/screens/objectives/ObjectivesPopupMenuViewController.h"
#include "ui/screens/objectives/SkipMissionMenuViewController.h"
#include "ui/screens/runflow/GameplayReviveMenuViewController.h"
#include "ui/screens/shop/FreeOfferPopupMenuViewController.h"
#include "ui/screens/shop/NotEnoughCoinsMenuViewController.h"
#include "ui/screens/shop/ShopTabMenuViewController.h"
#include "ui/screens/shop/SkaterTabMenuViewController.h"
#include "ui/screens/shop/SkatersTabMenuViewController.h"
#include "ui/screens/startup/NavigationRootMenuViewController.h"
#include "ui/screens/startup/RootMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"
#include "ui/screens/upgrades/UpgradesSegmentMenuViewController.h"

namespace gv {
namespace {

// The shipped screen tree reads without a log line, and every screen sits where the flows
// between them expect it: the popups over everything under the root, the run's screens together.
TEST(MenuTreeContentTest, TheShippedTreeReadsCleanlyAndHoldsEveryScreen) {
  // Declared before the game, so it already exists while the tree is loaded and still exists while
  // the game is destroyed.
  const testing::FailOnDevLogErrors noErrors;
  testing::ScreenTestGame game(540, 1170, testing::ScreenTestGame::Start::ShippedMenu);
  game.Frame();
  auto* root = game.Screen<RootMenuViewController>();
  ASSERT_NE(root, nullptr);
  ASSERT_NE(MenuController::Shared(), nullptr);
  EXPECT_EQ(MenuController::Shared()->rootMenuViewController, root);
  EXPECT_TRUE(game.Screen<NotEnoughCoinsMenuViewController>()->isPopup);
  EXPECT_TRUE(game.Screen<ObjectivesPopupMenuViewController>()->isPopup);
  EXPECT_EQ(game.Screen<ObjectivesPopupMenuViewController>()->ParentMenu(), root);
  // The two parents are compared with each other, not with a named screen, so the run's screens
  // may move together without changing this test.
  EXPECT_EQ(game.Screen<GameplayReviveMenuViewController>()->ParentMenu(),
            game.Screen<GameplayHUDMenuViewController>()->ParentMenu());
  EXPECT_NE(game.Screen<RunTabMenuViewController>(), nullptr);
  EXPECT_NE(game.Screen<GameEndMenuViewController>(), nullptr);
  // The list type is spelled out because the two screens have different pointer types, from which
  // a braced list could not deduce a common one.
  for (const MenuViewController* popup : std::initializer_list<const MenuViewController*>{
           game.Screen<SkipMissionMenuViewController>(), game.Screen<FreeOfferPopupMenuViewController>()}) {
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isPopup) << popup->TypeName();
    EXPECT_EQ(popup->ParentMenu(), root) << popup->TypeName();
  }
}

// The shops, the upgrade lists and the objectives screen are home screens: tabs of the home bar,
// each container opening its first tab, and all of them under the bar so it draws over them.
TEST(MenuTreeContentTest, TheHomeScreensSitUnderTheHomeBarWithTheirFirstTabsOpen) {
  testing::ScreenTestGame game(540, 1170, testing::ScreenTestGame::Start::ShippedMenu);
  game.Frame();
  auto* home = game.Screen<NavigationRootMenuViewController>();
  ASSERT_NE(home, nullptr);
  // Sibling indices can only be compared between children of one parent. The bar is therefore
  // accepted only as a direct child of the home screen; otherwise it becomes null and the test
  // stops here.
  const Node* bar = home->safeAreaTransform->GetNode().Parent() == &home->GetNode()
                        ? &home->safeAreaTransform->GetNode()
                        : nullptr;
  ASSERT_NE(bar, nullptr);
  const struct {
    const MenuViewController* container;
    // Null means that the container is expected to have no submenu open.
    const MenuViewController* firstOpen;
  } cases[] = {
      {game.Screen<RunTabMenuViewController>(), nullptr},
      {game.Screen<SkaterTabMenuViewController>(), game.Screen<SkatersTabMenuViewController>()},
      {game.Screen<ShopTabMenuViewController>(), game.Screen<UpgradesSegmentMenuViewController>()},
      {game.Screen<ObjectivesMenuViewController>(), game.Screen<ObjectivesMissionsTabMenuViewController>()},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.container, nullptr);
    SCOPED_TRACE(c.container->TypeName());
    EXPECT_EQ(c.container->ParentMenu(), home);
    // Valid because the bar and, by the check above, the container share a parent. A container at
    // index 2 passes with the bar at 3, and one at index 4 fails.
    EXPECT_LT(c.container->GetNode().SiblingIndex(), bar->SiblingIndex()) << "drawn over the home bar";
    EXPECT_EQ(c.container->openSubmenu.Get(), c.firstOpen);
  }
  const auto* skaterTab = game.Screen<SkaterTabMenuViewController>();
  EXPECT_FALSE(skaterTab->skatersTab->GetNode().ActiveSelf()) << "the home bar's tabs serve";
  EXPECT_FALSE(skaterTab->boardsTab->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace gv
