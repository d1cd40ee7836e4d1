/*
 * Declares the skills variant of the upgrade table, which differs from its base only in its row
 * texts and list of items. The keys are plain members with defaults, exposed by name through
 * Fields and read when Items builds the rows.
 */
#pragma once

#include <string>

#include "ui/screens/upgrades/UpgradeTableMenuViewController.h"

namespace gv {

/// The skills for sale: ollie, vertical, kick flip, grab, grind and manual.
class UpgradesSegmentMenuViewController final : public UpgradeTableMenuViewController {
 public:
  static constexpr std::string_view kTypeName = "UpgradesSegmentMenuViewController";
  // One table serves all instances, as it holds member pointers and not values.
  static const FieldTable<UpgradesSegmentMenuViewController>& Fields();

  // ---- scene data: translation keys of the rows' titles and descriptions ----
  std::string ollieTitleKey = "upgrade_ollie_title";
  std::string ollieKey = "upgrade_ollie";
  std::string vertTitleKey = "upgrade_vert_title";
  std::string vertKey = "upgrade_vert";
  std::string kickFlipTitleKey = "upgrade_kickflip_title";
  std::string kickFlipKey = "upgrade_kickflip";
  std::string grabTrickTitleKey = "upgrade_grab_title";
  std::string grabTrickKey = "upgrade_grab";
  std::string grindTrickTitleKey = "upgrade_grind_title";
  std::string grindTrickKey = "upgrade_grind";
  std::string manualTitleKey = "upgrade_manual_title";
  std::string manualKey = "upgrade_manual";

  std::string_view TypeName() const override { return kTypeName; }
  // Copies the concrete type, so keys changed from their defaults carry over to the clone.
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<UpgradesSegmentMenuViewController>(*this);
  }

 protected:
  std::vector<ItemContent> Items() const override;
};

}  // namespace gv
