#pragma once

#include "run/tuning/UpgradeLevels.h"

namespace gv {

class GameData;
class IntValue;

/// The upgrade levels as the game data holds them, read afresh on every call so a purchase
/// shows in the tuning data's derived values at once. The app installs one with
/// UpgradeLevels::Install once the game data exists.
class SavedUpgradeLevels final : public UpgradeLevels {
 public:
  int Level(UpgradeKind kind) const override;

  /// The stored level field of an upgrade.
  static IntValue& Field(GameData& data, UpgradeKind kind);
};

}  // namespace gv
