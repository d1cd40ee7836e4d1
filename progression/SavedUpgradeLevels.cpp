/*
 * Maps each upgrade kind to its stored field. Field hands out a reference, so one mapping serves
 * both reading a level here and raising it in the shop.
 */
#include "progression/SavedUpgradeLevels.h"

#include "persistence/GameData.h"
#include "core/engine/LazyShared.h"

namespace gv {

int SavedUpgradeLevels::Level(UpgradeKind kind) const { return Field(*GameData::Shared(), kind).Value(); }

void SavedUpgradeLevels::InstallShared() { UpgradeLevels::Install(LazyShared<SavedUpgradeLevels>::Get()); }

IntValue& SavedUpgradeLevels::Field(GameData& data, UpgradeKind kind) {
  // There is no default label, so compilers that check enum switches can point out a newly added
  // kind.
  switch (kind) {
    case UpgradeKind::UpgradeOllie: return data.UpgradeOllie;
    case UpgradeKind::UpgradeVertical: return data.UpgradeVertical;
    case UpgradeKind::UpgradeKickFlip: return data.UpgradeKickFlip;
    case UpgradeKind::UpgradeGrabTrick: return data.UpgradeGrabTrick;
    case UpgradeKind::UpgradeGrindTrick: return data.UpgradeGrindTrick;
    case UpgradeKind::UpgradeManual: return data.UpgradeManual;
    case UpgradeKind::UpgradeSuperJump: return data.UpgradeSuperJump;
    case UpgradeKind::UpgradeShield: return data.UpgradeShield;
    case UpgradeKind::UpgradeCoinMagnet: return data.UpgradeCoinMagnet;
    case UpgradeKind::UpgradeEnergyBoost: return data.UpgradeEnergyBoost;
    case UpgradeKind::UpgradeScoreMultiplier: return data.UpgradeScoreMultiplier;
  }
  // Reached only by a number that matches no case; the returned reference has to name some field.
  return data.UpgradeOllie;
}

}  // namespace gv
