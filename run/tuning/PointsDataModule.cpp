/*
 * Looks up the base points of kick flips, grabs and grinds by passing a table and the shared
 * upgrade level to AtLevel. With the default tables, level 3 gives 160 points. A null `upgrades`
 * is allowed and selects those defaults.
 */
#include "run/tuning/PointsDataModule.h"

#include "run/tuning/UpgradeLevels.h"

namespace gv {

int PointsDataModule::KickFlipValue() const {
  return UpgradesDataModule::AtLevel(UpgradesDataModule::Or(upgrades).flipTrickValues,
                                     UpgradeLevels::Shared().Level(UpgradeKind::UpgradeKickFlip), "flipTrickValues");
}

int PointsDataModule::GrabTrickBase() const {
  return UpgradesDataModule::AtLevel(UpgradesDataModule::Or(upgrades).grabTrickValues,
                                     UpgradeLevels::Shared().Level(UpgradeKind::UpgradeGrabTrick), "grabTrickValues");
}

int PointsDataModule::GrindBaseValue() const {
  return UpgradesDataModule::AtLevel(UpgradesDataModule::Or(upgrades).grindTrickValues,
                                     UpgradeLevels::Shared().Level(UpgradeKind::UpgradeGrindTrick),
                                     "grindTrickValues");
}

}  // namespace gv
