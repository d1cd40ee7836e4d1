#pragma once

#include <string>

#include "ui/screens/upgrades/UpgradeTableMenuViewController.h"

namespace gv {

/// The powerups for sale, each level a longer powerup: super jump, coin magnet, score multiplier,
/// shield and unlimited energy.
class PowerupUpgradesSegmentMenuViewController final : public UpgradeTableMenuViewController {
 public:
  static constexpr std::string_view kTypeName = "PowerupUpgradesSegmentMenuViewController";
  static const FieldTable<PowerupUpgradesSegmentMenuViewController>& Fields();

  // ---- scene data: translation keys of the rows' titles and descriptions ----
  std::string superJumpTitleKey = "upgrade_superjump_title";
  std::string superJumpKey = "upgrade_superjump";
  std::string magnetTitleKey = "upgrade_magnet_title";
  std::string magnetKey = "upgrade_magnet";
  std::string scoreMultiplierTitleKey = "upgrade_multiplier_title";
  std::string scoreMultiplierKey = "upgrade_multiplier";
  std::string shieldTitleKey = "upgrade_shield_title";
  std::string shieldKey = "upgrade_shield";
  std::string energyBoostTitleKey = "upgrade_energy_title";
  std::string energyBoostKey = "upgrade_energy";

  std::string_view TypeName() const override { return kTypeName; }
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<PowerupUpgradesSegmentMenuViewController>(*this);
  }

 protected:
  std::vector<ItemContent> Items() const override;
  void WillBuy(UpgradeKind value) override;
};

}  // namespace gv
