#pragma once

#include "run/tuning/TuningEnums.h"

namespace gv {

/// The saved level of each upgrade, as the tuning data's derived values read it on every access.
/// The saved game data provides the real levels; until it is installed every level reads 0.
class UpgradeLevels {
 public:
  virtual ~UpgradeLevels() = default;
  virtual int Level(UpgradeKind kind) const = 0;

  /// The installed source, or one that answers 0 for every upgrade.
  static const UpgradeLevels& Shared();
  static void Install(const UpgradeLevels* levels);
};

}  // namespace gv
