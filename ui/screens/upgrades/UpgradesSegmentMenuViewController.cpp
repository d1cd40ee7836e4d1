/*
 * Fills the shared upgrade table with six skill rows, each joining an upgrade kind to its
 * translated texts and an icon name. It holds no purchase logic: the base class asks for Items
 * during Setup, then builds, refreshes and sells the rows.
 */
#include "ui/screens/upgrades/UpgradesSegmentMenuViewController.h"

#include "run/tuning/ConstantsController.h"

namespace gv {

const FieldTable<UpgradesSegmentMenuViewController>& UpgradesSegmentMenuViewController::Fields() {
  using S = UpgradesSegmentMenuViewController;
  // Each entry ties a text name to a string member, so a new row's keys need entries here as well
  // as a line in Items.
  static const FieldTable<S> table{
      Field("ollieTitleKey", &S::ollieTitleKey),
      Field("ollieKey", &S::ollieKey),
      Field("vertTitleKey", &S::vertTitleKey),
      Field("vertKey", &S::vertKey),
      Field("kickFlipTitleKey", &S::kickFlipTitleKey),
      Field("kickFlipKey", &S::kickFlipKey),
      Field("grabTrickTitleKey", &S::grabTrickTitleKey),
      Field("grabTrickKey", &S::grabTrickKey),
      Field("grindTrickTitleKey", &S::grindTrickTitleKey),
      Field("grindTrickKey", &S::grindTrickKey),
      Field("manualTitleKey", &S::manualTitleKey),
      Field("manualKey", &S::manualKey),
  };
  return table;
}

std::vector<UpgradeTableMenuViewController::ItemContent> UpgradesSegmentMenuViewController::Items() const {
  const UpgradesDataModule& icons = ConstantsController::Shared().upgrades;
  // Rows appear in this order. The icons come from the same upgrades constants that hold the row
  // template.
  return {
      Translated(UpgradeKind::UpgradeOllie, ollieTitleKey, ollieKey, icons.ollieSprite),
      Translated(UpgradeKind::UpgradeVertical, vertTitleKey, vertKey, icons.vertSprite),
      Translated(UpgradeKind::UpgradeKickFlip, kickFlipTitleKey, kickFlipKey, icons.kickFlipSprite),
      Translated(UpgradeKind::UpgradeGrabTrick, grabTrickTitleKey, grabTrickKey, icons.grabTrickSprite),
      Translated(UpgradeKind::UpgradeGrindTrick, grindTrickTitleKey, grindTrickKey, icons.grindTrickSprite),
      Translated(UpgradeKind::UpgradeManual, manualTitleKey, manualKey, icons.manualSprite),
  };
}

}  // namespace gv
