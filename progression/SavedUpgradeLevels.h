#pragma once

#include "run/tuning/UpgradeLevels.h"

namespace gv {

class GameData;
class IntValue;

/// The upgrade levels as the game data holds them, read afresh on every call so a purchase
/// shows in the tuning data's derived values at once.
class SavedUpgradeLevels final : public UpgradeLevels {
 public:
  int Level(UpgradeKind kind) const override;

  /// Makes the tuning data read the saved levels from now until the engine is torn down (the
  /// app's set-up calls it once).
  static void InstallShared();

  /// The stored level field of an upgrade.
  static IntValue& Field(GameData& data, UpgradeKind kind);
};

}  // namespace gv
