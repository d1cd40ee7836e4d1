#pragma once

#include "run/tuning/UpgradeLevels.h"

namespace gv {

/// The upgrade levels the player bought, read from the saved game data on every access, so the
/// tuning's derived values follow a purchase at once.
class SavedUpgradeLevels final : public UpgradeLevels {
 public:
  int Level(UpgradeKind kind) const override;
};

}  // namespace gv
