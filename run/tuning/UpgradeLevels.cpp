/*
 * Answers which source of upgrade levels is in force and maps upgrade kinds to their key texts.
 * Shared looks into the slot on each call, so a newly installed source takes effect at the next
 * lookup.
 */
#include "run/tuning/UpgradeLevels.h"

#include "core/engine/SharedSlot.h"

namespace gv {

namespace {
class NoUpgrades final : public UpgradeLevels {
 public:
  int Level(UpgradeKind) const override { return 0; }
};
}  // namespace

const UpgradeLevels& UpgradeLevels::Shared() {
  // The fallback is a stateless static, so the returned reference does not dangle when nothing is
  // installed.
  static const NoUpgrades kNone;
  const UpgradeLevels* installed = SharedSlot<const UpgradeLevels>::Get();
  return installed != nullptr ? *installed : kNone;
}

void UpgradeLevels::Install(const UpgradeLevels* levels) { SharedSlot<const UpgradeLevels>::Install(levels); }

// Levels are saved under these texts, so changing one would cut the game off from levels already
// stored under it.
const char* UpgradeKindKey(UpgradeKind kind) {
  switch (kind) {
    case UpgradeKind::UpgradeOllie: return "UpgradeOllie";
    case UpgradeKind::UpgradeVertical: return "UpgradeVertical";
    case UpgradeKind::UpgradeKickFlip: return "UpgradeKickFlip";
    case UpgradeKind::UpgradeGrabTrick: return "UpgradeGrabTrick";
    case UpgradeKind::UpgradeGrindTrick: return "UpgradeGrindTrick";
    case UpgradeKind::UpgradeManual: return "UpgradeManual";
    case UpgradeKind::UpgradeSuperJump: return "UpgradeSuperJump";
    case UpgradeKind::UpgradeShield: return "UpgradeShield";
    case UpgradeKind::UpgradeCoinMagnet: return "UpgradeCoinMagnet";
    case UpgradeKind::UpgradeEnergyBoost: return "UpgradeEnergyBoost";
    case UpgradeKind::UpgradeScoreMultiplier: return "UpgradeScoreMultiplier";
  }
  return "";
}

}  // namespace gv
