/*
 * Fills the shared upgrade table with five powerup rows, pairing each upgrade kind with two
 * translation keys and an icon name from the tuning constants. The base class calls Items while it
 * sets up, builds the rows and handles purchases; this class adds only the row data and a trace
 * line before each attempt.
 */
#include "ui/screens/upgrades/PowerupUpgradesSegmentMenuViewController.h"

#include "core/log/DevLog.h"
#include "progression/UpgradeShop.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

const FieldTable<PowerupUpgradesSegmentMenuViewController>& PowerupUpgradesSegmentMenuViewController::Fields() {
  using S = PowerupUpgradesSegmentMenuViewController;
  // Built once, on the first call, and shared by all instances. The quoted name is separate from
  // the member pointer, so renaming a member leaves its string as it was.
  static const FieldTable<S> table{
      Field("superJumpTitleKey", &S::superJumpTitleKey),
      Field("superJumpKey", &S::superJumpKey),
      Field("magnetTitleKey", &S::magnetTitleKey),
      Field("magnetKey", &S::magnetKey),
      Field("scoreMultiplierTitleKey", &S::scoreMultiplierTitleKey),
      Field("scoreMultiplierKey", &S::scoreMultiplierKey),
      Field("shieldTitleKey", &S::shieldTitleKey),
      Field("shieldKey", &S::shieldKey),
      Field("energyBoostTitleKey", &S::energyBoostTitleKey),
      Field("energyBoostKey", &S::energyBoostKey),
  };
  return table;
}

std::vector<UpgradeTableMenuViewController::ItemContent> PowerupUpgradesSegmentMenuViewController::Items() const {
  const GamePowerupsModule& icons = ConstantsController::Shared().gamePowerups;
  // List order is row order, since Setup adds the rows as it walks this list. Title key and
  // description key are both strings, so swapping them still compiles.
  return {
      Translated(UpgradeKind::UpgradeSuperJump, superJumpTitleKey, superJumpKey, icons.superJumpSprite),
      Translated(UpgradeKind::UpgradeCoinMagnet, magnetTitleKey, magnetKey, icons.coinMagnetSprite),
      Translated(UpgradeKind::UpgradeScoreMultiplier, scoreMultiplierTitleKey, scoreMultiplierKey,
                 icons.scoreMultiplierSprite),
      Translated(UpgradeKind::UpgradeShield, shieldTitleKey, shieldKey, icons.shieldSprite),
      Translated(UpgradeKind::UpgradeEnergyBoost, energyBoostTitleKey, energyBoostKey, icons.energyBoostSprite),
  };
}

void PowerupUpgradesSegmentMenuViewController::WillBuy(UpgradeKind value) {
  // Action_Buy calls this before the shop, so the level traced is the one held before the
  // purchase, and an attempt that fails for lack of coins is traced too.
  DevLog::Trace(std::string(UpgradeKindKey(value)) + " level " + std::to_string(UpgradeShop::GetLevel(value)));
}

}  // namespace gv
