/*
 * Buys upgrades through the shop and follows a purchase to the places it must reach: the coin
 * balance, the saved level, the analytics events and the tuning values computed from the level.
 * The fixture sets a short price list and installs the saved levels as the shared level source, so
 * a purchase shows up in the tuning without a reload.
 */
#include <gtest/gtest.h>

#include "progression/SavedUpgradeLevels.h"
#include "progression/UpgradeShop.h"
#include "tests/progression/ProgressionFixture.h"

namespace gv {
namespace {

class UpgradeShopTest : public ProgressionTest {
 protected:
  UpgradeShopTest() {
    // Three prices make three the maximum level, and the price at index n buys level n + 1. The
    // base fixture has already put the constants component in the scene.
    constants->upgrades.prices = {100, 300, 600};
    SavedUpgradeLevels::InstallShared();
  }
  int Level(UpgradeKind kind) const { return UpgradeLevels::Shared().Level(kind); }
};

TEST_F(UpgradeShopTest, LevelsCostThePriceListUntilTheMaximum) {
  SetCoins(1500);
  EXPECT_EQ(UpgradeShop::GetMaximumLevel(), 3);
  for (const int price : {100, 300, 600}) {
    EXPECT_EQ(UpgradeShop::GetPrice(UpgradeKind::UpgradeShield), price);
    const PurchaseResult result = UpgradeShop::Buy(UpgradeKind::UpgradeShield);
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.price, price);
  }
  // The three levels cost 100 + 300 + 600 = 1000 of the 1500 coins. At the maximum the price is
  // empty, and the refused fourth purchase takes no coins and sends no event; the events carry the
  // level held before the purchase.
  EXPECT_EQ(Data().UpgradeShield.Value(), 3);
  EXPECT_EQ(Data().CoinAmount.Value(), 500);
  EXPECT_TRUE(UpgradeShop::IsAtMaximum(UpgradeKind::UpgradeShield));
  EXPECT_FALSE(UpgradeShop::GetPrice(UpgradeKind::UpgradeShield));
  EXPECT_EQ(UpgradeShop::Buy(UpgradeKind::UpgradeShield).outcome, PurchaseResult::Outcome::AtMaximum);
  EXPECT_EQ(Data().UpgradeShield.Value(), 3);
  EXPECT_EQ(Data().CoinAmount.Value(), 500);
  EXPECT_EQ(analytics.events, (std::vector<AnalyticsEvent>{{"buy_upgrade", {"UpgradeShield", "0"}},
                                                           {"buy_upgrade", {"UpgradeShield", "1"}},
                                                           {"buy_upgrade", {"UpgradeShield", "2"}}}));
}

TEST_F(UpgradeShopTest, TooFewCoinsChangeNothing) {
  SetCoins(99);
  const PurchaseResult result = UpgradeShop::Buy(UpgradeKind::UpgradeKickFlip);
  EXPECT_EQ(result.outcome, PurchaseResult::Outcome::NotEnoughCoins);
  EXPECT_EQ(result.shortfall, 1);
  EXPECT_EQ(Data().UpgradeKickFlip.Value(), 0);
  EXPECT_EQ(Data().CoinAmount.Value(), 99);
  EXPECT_TRUE(analytics.events.empty());
}

TEST_F(UpgradeShopTest, EachUpgradeRaisesItsOwnSavedLevel) {
  // Exactly one first level for each kind, so the final balance of 0 shows that no purchase was
  // charged twice or for free. The loop relies on the kinds being numbered from 0 without gaps.
  SetCoins(100 * kUpgradeKindCount);
  for (int value = 0; value < kUpgradeKindCount; ++value) {
    const auto kind = static_cast<UpgradeKind>(value);
    ASSERT_TRUE(UpgradeShop::Buy(kind).Succeeded()) << UpgradeKindKey(kind);
    EXPECT_EQ(Level(kind), 1) << UpgradeKindKey(kind);
    // Reads the store itself under the kind's key; the default of -1 makes a missing key fail the
    // check.
    EXPECT_EQ(store->GetInt(UpgradeKindKey(kind), -1), 1) << UpgradeKindKey(kind);
  }
  EXPECT_EQ(Data().CoinAmount.Value(), 0);
}

TEST_F(UpgradeShopTest, BoughtLevelsReachTheTuningValues) {
  SetCoins(10000);
  const PlayerDataModule& player = constants->player;
  EXPECT_FLOAT_EQ(player.JumpHeight(), 5.2f);
  const int kickFlip = constants->points.KickFlipValue();
  UpgradeShop::Buy(UpgradeKind::UpgradeOllie);
  UpgradeShop::Buy(UpgradeKind::UpgradeOllie);
  UpgradeShop::Buy(UpgradeKind::UpgradeKickFlip);
  // Two levels on the base of 5.2 give 5.2 + 2 * 0.05 = 5.3.
  EXPECT_NEAR(player.JumpHeight(), 5.3f, 1e-5f);  // 0.05 a level
  EXPECT_GT(player.JumpForce(), 0.0f);
  EXPECT_EQ(constants->points.KickFlipValue(), constants->upgrades.flipTrickValues[1]);
  // Without this check the test would also pass if levels 0 and 1 had the same value in the table.
  EXPECT_NE(constants->points.KickFlipValue(), kickFlip);
}

TEST_F(UpgradeShopTest, NegativeStoredLevelIsBoughtAsTheFirstLevel) {
  SetCoins(100);
  // A stored -4 counts as level 0: the price is the first in the list and the purchase stores 1,
  // not -3.
  DB::BatchSave(Data(), [&] { Data().UpgradeManual.SetValue(-4); });
  EXPECT_EQ(UpgradeShop::GetPrice(UpgradeKind::UpgradeManual), 100);
  EXPECT_TRUE(UpgradeShop::Buy(UpgradeKind::UpgradeManual).Succeeded());
  EXPECT_EQ(Data().UpgradeManual.Value(), 1);
}

}  // namespace
}  // namespace gv
