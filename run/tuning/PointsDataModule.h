#pragma once

#include <string>

#include "run/tuning/UpgradesDataModule.h"

namespace gv {

/// Trick and distance scoring. The base values of kick flips, grabs and grinds come from the
/// upgrade tables at the saved levels, read on every access.
struct PointsDataModule {
  float grabTrickValue = 8.0f;        ///< points per unit of distance of a grab
  float grindValue = 10.0f;           ///< points per unit of distance of a grind
  float manualTrickValue = 6.0f;      ///< points per unit of distance of a manual
  float manualTrickBaseValue = 60.0f; ///< points a manual is worth at its start
  float maxSpecialFill = 5000.0f;     ///< capacity of the special meter
  float specialDepletionSpeed = 1000.0f;  ///< special meter drain per second while on
  float distanceValue = 0.5f;         ///< points per unit of distance travelled
  int superCoinValue = 10;            ///< coins granted by one super coin
  std::string grabTrickSprite, kickFlipTrickSprite, manualTrickSprite, grindTrickSprite;  ///< HUD trick icons
  float kickFlipEnergyValue = 4.0f;       ///< energy per kick flip
  float grabTrickEnergyValue = 0.2f;      ///< energy per unit of distance grabbed
  float manualEnergyValue = 0.15f;        ///< energy per unit of distance in a manual
  float grindEnergyValue = 0.25f;         ///< energy per unit of distance ground

  int KickFlipValue() const;   ///< flipTrickValues at the saved kick-flip level
  int GrabTrickBase() const;   ///< grabTrickValues at the saved grab level
  int GrindBaseValue() const;  ///< grindTrickValues at the saved grind level

  const UpgradesDataModule* upgrades = nullptr;  ///< the sibling tables, set by ConstantsController
};

}  // namespace gv
