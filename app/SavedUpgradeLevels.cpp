/*
 * Answers the tuning's question of how far an upgrade has been bought by mapping its kind to a
 * field of the shared game data, with nothing cached between calls. The shared data is
 * dereferenced unchecked, so it must exist before the first query.
 */
#include "app/SavedUpgradeLevels.h"

#include "persistence/GameData.h"

namespace gv {

int SavedUpgradeLevels::Level(UpgradeKind kind) const {
  const GameData& data = *GameData::Shared();
  switch (kind) {
    case UpgradeKind::UpgradeOllie: return data.UpgradeOllie.Value();
    case UpgradeKind::UpgradeVertical: return data.UpgradeVertical.Value();
    case UpgradeKind::UpgradeKickFlip: return data.UpgradeKickFlip.Value();
    case UpgradeKind::UpgradeGrabTrick: return data.UpgradeGrabTrick.Value();
    case UpgradeKind::UpgradeGrindTrick: return data.UpgradeGrindTrick.Value();
    case UpgradeKind::UpgradeManual: return data.UpgradeManual.Value();
    case UpgradeKind::UpgradeSuperJump: return data.UpgradeSuperJump.Value();
    case UpgradeKind::UpgradeShield: return data.UpgradeShield.Value();
    case UpgradeKind::UpgradeCoinMagnet: return data.UpgradeCoinMagnet.Value();
    case UpgradeKind::UpgradeEnergyBoost: return data.UpgradeEnergyBoost.Value();
    case UpgradeKind::UpgradeScoreMultiplier: return data.UpgradeScoreMultiplier.Value();
  }
  // Reached only by a kind without a case above, which then counts as level 0.
  return 0;
}

}  // namespace gv
