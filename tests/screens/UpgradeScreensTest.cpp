/*
 * Drives the skills and powerups upgrade screens through their buy buttons and checks prices,
 * meters, saved levels, coins and analytics events against the shipped tuning. A test finds a row
 * by its upgrade kind, sets the coins, clicks the row's button and runs a frame before reading the
 * row again. A screen has to be opened before buying, because the buying helper requires a visible
 * button; the listing test reads the rows without opening anything. The last test follows a bought
 * level into a restarted run.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "core/scene/Node.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiText.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "progression/RecordingAnalyticsReporter.h"
#include "progression/SavedUpgradeLevels.h"
#include "run/control/GameplayController.h"
#include "run/tuning/ConstantsController.h"
#include "tests/screens/ScreenTestGame.h"
#include "tests/support/FailOnDevLogErrors.h"
#include "ui/framework/widgets/VerticalTableButton.h"
#include "ui/screens/shop/NotEnoughCoinsMenuViewController.h"
#include "ui/screens/upgrades/PowerupUpgradesSegmentMenuViewController.h"
#include "ui/screens/upgrades/UpgradesSegmentMenuViewController.h"

namespace gv {
namespace {

/// The skills and the powerups screens side by side under a plain root, with the not-enough-coins
/// notice as the root's popup, on the shipped tuning's price list.
class UpgradeScreensTest : public ::testing::Test {
 protected:
  UpgradeScreensTest() {
    // Installed before the menu loads, so the tests that count events start from a reporter that
    // has heard everything since set-up.
    AnalyticsReporter::Install(&analytics);
    game.LoadMenu(
        {"ui/screens/upgrades-segment", "ui/screens/powerup-upgrades-segment", "ui/screens/not-enough-coins"});
    game.Frame();
  }

  const std::vector<int>& Prices() const { return ConstantsController::Shared().upgrades.prices; }
  GameData& Data() { return *GameData::Shared(); }
  int Coins() { return Data().CoinAmount.Value(); }
  void SetCoins(int coins) {
    DB::BatchSave(Data(), [&] { Data().CoinAmount.SetValue(coins); });
  }
  int Level(UpgradeKind kind) { return SavedUpgradeLevels::Field(Data(), kind).Value(); }

  // Returns a reference into the screen's own list, so it is good only as long as that list is not
  // rebuilt. An unknown kind records a failure and then hands back the first row, because a
  // reference must refer to something; an empty list has none to give.
  static const UpgradeTableMenuViewController::Upgrade& Row(const UpgradeTableMenuViewController& screen,
                                                            UpgradeKind kind) {
    for (const auto& row : screen.upgrades) {
      if (row.value == kind) return row;
    }
    ADD_FAILURE() << "no row sells " << UpgradeKindKey(kind);
    return screen.upgrades.front();
  }
  static Node& BuyButton(const UpgradeTableMenuViewController::Upgrade& row) { return row.view->button->GetNode(); }
  // The meter is filled by scaling its node, so the horizontal scale is the share filled, from 0
  // to 1.
  static float Fill(const UpgradeTableMenuViewController::Upgrade& row) {
    return row.view->fill->GetNode().LocalScale().x;
  }
  // Only presses; it does not require the purchase to succeed, so the test that is one coin short
  // uses it too. When the button is hidden the ASSERT leaves this helper alone and the calling
  // test goes on.
  void Buy(const UpgradeTableMenuViewController::Upgrade& row) {
    ASSERT_TRUE(BuyButton(row).ActiveInHierarchy());
    BuyButton(row).GetComponent<UiButton>()->Click();
    game.Frame();
  }

  RecordingAnalyticsReporter analytics;  // before the game: installed until the engine is gone
  testing::ScreenTestGame game;
};

TEST_F(UpgradeScreensTest, EachScreenListsItsUpgradesInOrderWithTheirTextsAndIcons) {
  const testing::FailOnDevLogErrors noErrors;
  struct Expected {
    UpgradeKind kind;
    const char* title;
    const char* icon;
  };
  const std::vector<Expected> skills = {
      {UpgradeKind::UpgradeOllie, "Ollie", "skill_ollie"},
      {UpgradeKind::UpgradeVertical, "Vert", "skill_vertical"},
      {UpgradeKind::UpgradeKickFlip, "Kick Flip", "trick_kick_flip"},
      {UpgradeKind::UpgradeGrabTrick, "Grab", "trick_grab"},
      {UpgradeKind::UpgradeGrindTrick, "Grind", "trick_grind"},
      {UpgradeKind::UpgradeManual, "Manual", "trick_manual"},
  };
  const std::vector<Expected> powerups = {
      {UpgradeKind::UpgradeSuperJump, "Super Jump", "powerup_super_jump"},
      {UpgradeKind::UpgradeCoinMagnet, "Coin Magnet", "powerup_magnet"},
      {UpgradeKind::UpgradeScoreMultiplier, "Score Multiplier", "powerup_multiplier"},
      {UpgradeKind::UpgradeShield, "Shield", "powerup_shield"},
      {UpgradeKind::UpgradeEnergyBoost, "Unlimited Energy", "powerup_energy"},
  };
  const struct {
    const UpgradeTableMenuViewController* screen;
    const std::vector<Expected>* rows;
  } screens[] = {{game.Screen<UpgradesSegmentMenuViewController>(), &skills},
                 {game.Screen<PowerupUpgradesSegmentMenuViewController>(), &powerups}};
  for (const auto& s : screens) {
    // An ASSERT, because the loop below indexes both lists by the expected rows.
    ASSERT_EQ(s.screen->upgrades.size(), s.rows->size());
    ASSERT_EQ(s.screen->table->items.size(), s.rows->size()) << "the table holds exactly the rows made at set-up";
    for (size_t i = 0; i < s.rows->size(); ++i) {
      const auto& row = s.screen->upgrades[i];
      const Expected& expected = (*s.rows)[i];
      EXPECT_EQ(row.value, expected.kind) << i;
      EXPECT_EQ(row.view->nameText->text, expected.title) << i;
      EXPECT_FALSE(row.view->description->text.empty()) << i;
      // This text is what a failed lookup would show, and the check for an empty text would let it
      // through.
      EXPECT_NE(row.view->description->text, "Invalid Key") << i;
      EXPECT_EQ(row.view->image->sprite, expected.icon) << i;
      EXPECT_EQ(row.view->priceText->text, std::to_string(Prices().front())) << i;
      // The meter has one step more than there are prices, so level 0 is not empty: with five
      // prices it starts at 1/6.
      EXPECT_FLOAT_EQ(Fill(row), 1.0f / static_cast<float>(Prices().size() + 1)) << i;
    }
  }
  EXPECT_EQ(game.Screen<PowerupUpgradesSegmentMenuViewController>()->upgrades.back().view->description->text,
            "Energy Bar");
}

TEST_F(UpgradeScreensTest, BuyingToTheMaximumPaysEachLevelsPriceFillsTheMeterAndRemovesTheButton) {
  auto& skills = *game.Screen<UpgradesSegmentMenuViewController>();
  skills.Open();
  game.Frame();
  const auto& row = Row(skills, UpgradeKind::UpgradeGrindTrick);
  const int levels = static_cast<int>(Prices().size());
  // At least two levels are needed to see the price move on from one purchase to the next.
  ASSERT_GE(levels, 2);
  // The sum of all the prices, so the balance reaches exactly 0 at the maximum and the last
  // purchase is made with exactly its price.
  SetCoins(std::accumulate(Prices().begin(), Prices().end(), 0));
  for (int level = 0; level < levels; ++level) {
    const int price = Prices()[static_cast<size_t>(level)];
    EXPECT_EQ(row.view->priceText->text, std::to_string(price)) << "level " << level;
    const int before = Coins();
    Buy(row);
    EXPECT_EQ(Coins(), before - price) << "level " << level;
    EXPECT_EQ(Level(UpgradeKind::UpgradeGrindTrick), level + 1);
    // The level is one higher after the purchase, and the meter counts one step beyond that. With
    // five levels, the first purchase gives 2/6 and the last 6/6.
    EXPECT_FLOAT_EQ(Fill(row), static_cast<float>(level + 2) / static_cast<float>(levels + 1));
    ASSERT_EQ(analytics.events.size(), static_cast<size_t>(level + 1));
    // The event carries the level the upgrade had before the purchase, so the first one reports 0
    // although the saved level is already 1.
    EXPECT_EQ(analytics.events.back(), (AnalyticsEvent{"buy_upgrade", {"UpgradeGrindTrick", std::to_string(level)}}));
  }
  EXPECT_EQ(Coins(), 0);
  EXPECT_FLOAT_EQ(Fill(row), 1.0f);
  EXPECT_FALSE(BuyButton(row).ActiveSelf()) << "no buy button at the maximum";
  EXPECT_FALSE(game.Screen<NotEnoughCoinsMenuViewController>()->IsOpen());

  // A press that still reaches the row (a queued click) buys nothing more.
  SetCoins(100000);
  // Calls the action directly, as the button is gone. With plenty of coins, only the maximum level
  // can be what stops the purchase; it also keeps the price list from being read past its end.
  skills.Action_Buy(UpgradeKind::UpgradeGrindTrick);
  EXPECT_EQ(Coins(), 100000);
  EXPECT_EQ(Level(UpgradeKind::UpgradeGrindTrick), levels);
  EXPECT_EQ(analytics.events.size(), static_cast<size_t>(levels));
}

TEST_F(UpgradeScreensTest, OneCoinShortOpensTheNoticeAndChangesNothing) {
  auto& powerups = *game.Screen<PowerupUpgradesSegmentMenuViewController>();
  powerups.Open();
  game.Frame();
  const auto& row = Row(powerups, UpgradeKind::UpgradeCoinMagnet);
  // One coin below the first price is the highest balance that must still be refused.
  SetCoins(Prices().front() - 1);
  Buy(row);
  EXPECT_TRUE(game.Screen<NotEnoughCoinsMenuViewController>()->IsOpen());
  EXPECT_TRUE(powerups.IsOpen()) << "the notice opens over the screen";
  EXPECT_EQ(Coins(), Prices().front() - 1);
  EXPECT_EQ(Level(UpgradeKind::UpgradeCoinMagnet), 0);
  EXPECT_TRUE(analytics.events.empty());
  EXPECT_EQ(row.view->priceText->text, std::to_string(Prices().front()));
  // The row has to stay ready for another try, with the same price and its button in place.
  EXPECT_TRUE(BuyButton(row).ActiveSelf());
}

TEST_F(UpgradeScreensTest, ABoughtPowerupLevelLengthensThatPowerupInTheNextRun) {
  const auto& durations = ConstantsController::Shared().upgrades.shieldDurations;
  // With equal durations the comparison after the purchase would prove nothing.
  ASSERT_GT(durations[2], durations[0]);
  GameplayController* run = GameplayController::Shared();
  ASSERT_NE(run, nullptr);
  run->StartGame();
  game.Frame();
  run->player->points.EnableShield();
  // Read straight after enabling, with no frame between, so none of the time has run off yet.
  // Index 0 is the level before any purchase.
  EXPECT_FLOAT_EQ(run->player->points.shieldTimeLeft, durations[0]);

  // Enough for exactly the two purchases below, which take the shield from level 0 to level 2.
  SetCoins(Prices()[0] + Prices()[1]);
  auto& powerups = *game.Screen<PowerupUpgradesSegmentMenuViewController>();
  powerups.Open();
  game.Frame();
  const auto& row = Row(powerups, UpgradeKind::UpgradeShield);
  Buy(row);
  Buy(row);
  // The shield is enabled again only after a restart, so this checks that a new run uses the
  // bought level, not that a run under way picks it up.
  run->RestartGame();
  game.Frame();
  run->player->points.EnableShield();
  EXPECT_FLOAT_EQ(run->player->points.shieldTimeLeft, durations[2]);
  run->player->points.EnableSuperJump();
  // Super jump was never bought, so it must still last as long as at level 0.
  EXPECT_FLOAT_EQ(run->player->points.superJumpTimeLeft, ConstantsController::Shared().upgrades.superOllieDurations[0])
      << "only the bought powerup lasts longer";
}

}  // namespace
}  // namespace gv
