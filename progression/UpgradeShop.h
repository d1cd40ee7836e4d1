#pragma once

#include <optional>

#include "progression/PurchaseResult.h"
#include "run/tuning/TuningEnums.h"

namespace gv {

/// Buying upgrade levels. All eleven upgrades share the price list `prices` of the upgrades
/// tuning: level L costs prices[L], and the maximum level is the list's length.
class UpgradeShop {
 public:
  static int GetLevel(UpgradeKind kind);
  static int GetMaximumLevel();
  static bool IsAtMaximum(UpgradeKind kind);
  /// Coins for the next level; nothing at the maximum (no buy button).
  static std::optional<int> GetPrice(UpgradeKind kind);
  /// Reports "buy_upgrade" with the level's storage key and the level before, then pays and
  /// raises the level in one batch save.
  static PurchaseResult Buy(UpgradeKind kind);
};

}  // namespace gv
