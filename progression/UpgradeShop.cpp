/*
 * Sells upgrade levels for the coins in the game data. The stored level doubles as the index of
 * the next price, and Buy takes its price from GetPrice, so the price shown and the price charged
 * follow one rule.
 */
#include "progression/UpgradeShop.h"

#include <algorithm>
#include <string>

#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "progression/AnalyticsReporter.h"
#include "progression/SavedUpgradeLevels.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

namespace {
const std::vector<int>& Prices() { return ConstantsController::Shared().upgrades.prices; }

/// The stored level, with a negative one (a damaged save) taken as 0: it is priced and raised
/// as the first purchase.
int PurchasedLevel(UpgradeKind kind) { return std::max(UpgradeShop::GetLevel(kind), 0); }
}  // namespace

int UpgradeShop::GetLevel(UpgradeKind kind) { return SavedUpgradeLevels::Field(*GameData::Shared(), kind).Value(); }

int UpgradeShop::GetMaximumLevel() { return static_cast<int>(Prices().size()); }

bool UpgradeShop::IsAtMaximum(UpgradeKind kind) { return GetLevel(kind) >= GetMaximumLevel(); }

std::optional<int> UpgradeShop::GetPrice(UpgradeKind kind) {
  const int level = PurchasedLevel(kind);
  // Keeps the index below in range, also for an empty list. With prices {100, 200}, level 1 costs
  // 200 and level 2 has no price.
  if (level >= GetMaximumLevel()) return std::nullopt;
  return Prices()[static_cast<size_t>(level)];
}

PurchaseResult UpgradeShop::Buy(UpgradeKind kind) {
  const std::optional<int> price = GetPrice(kind);
  if (!price) return {PurchaseResult::Outcome::AtMaximum, 0, 0, false};
  GameData& data = *GameData::Shared();
  const int coins = data.CoinAmount.Value();
  // With 150 coins and a price of 200 the shortfall is 50. Up to here nothing has been reported or
  // changed.
  if (coins < *price) return {PurchaseResult::Outcome::NotEnoughCoins, *price, *price - coins, false};
  IntValue& field = SavedUpgradeLevels::Field(data, kind);
  const int level = PurchasedLevel(kind);
  // The level is read before the save raises it. A stored -3 counts as 0, so the event carries 0
  // and the save stores 1.
  AnalyticsReporter::Shared().ReportEvent("buy_upgrade", {UpgradeKindKey(kind), std::to_string(level)});
  DB::BatchSave(data, [&] {
    data.CoinAmount.SetValue(coins - *price);
    field.SetValue(level + 1);
  });
  return {PurchaseResult::Outcome::Bought, *price, 0, false};
}

}  // namespace gv
