#include <gtest/gtest.h>

#include "tests/screens/ScreenTestGame.h"
#include "tests/support/FailOnDevLogErrors.h"
#include "ui/framework/MenuController.h"
#include "ui/screens/gameend/GameEndMenuViewController.h"
#include "ui/screens/hud/GameplayHUDMenuViewController.h"
#include "ui/screens/objectives/ObjectivesPopupMenuViewController.h"
#include "ui/screens/runflow/GameplayReviveMenuViewController.h"
#include "ui/screens/shop/NotEnoughCoinsMenuViewController.h"
#include "ui/screens/startup/RootMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {
namespace {

// The shipped screen tree reads without a log line, and every screen sits where the flows
// between them expect it: the popups over everything under the root, the run's screens together.
TEST(MenuTreeContentTest, TheShippedTreeReadsCleanlyAndHoldsEveryScreen) {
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
  EXPECT_EQ(game.Screen<GameplayReviveMenuViewController>()->ParentMenu(),
            game.Screen<GameplayHUDMenuViewController>()->ParentMenu());
  EXPECT_NE(game.Screen<RunTabMenuViewController>(), nullptr);
  EXPECT_NE(game.Screen<GameEndMenuViewController>(), nullptr);
}

}  // namespace
}  // namespace gv
