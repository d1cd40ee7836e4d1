/*
 * Turns a trick's amount into whole numbers for scoring and gives the amount each kind starts at.
 * Rates and base values are read from the shared tuning on every call, so a trick stores only its
 * amount and its two multiplier flags.
 */
#include "run/scoring/Trick.h"

#include <string>

#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

int Trick::GetValue() const {
  // Rounded before doubling, so 2.6 with both multipliers on gives 3 * 4 = 12, not 10.
  return SaturateToInt(int64_t{RoundHalfEven(value)} * (isScoreMultiplied ? 2 : 1) * (isSpecialMultiplied ? 2 : 1));
}

int Trick::GetTrickTypeValue() const {
  const PointsDataModule& points = ConstantsController::Shared().points;
  switch (type) {
    case TrickType::KickFlip: return points.KickFlipValue();
    case TrickType::Grab: return RoundHalfEven(points.grabTrickValue);
    case TrickType::Grind: return RoundHalfEven(points.grindValue);
    case TrickType::Manual: return RoundHalfEven(points.manualTrickValue);
    case TrickType::WallRide: return 0;
  }
  return 0;
}

namespace {
float PerUnit(float baseValue, float valuePerUnit, const char* field) {
  // With a base of 100 and 5 points per unit the trick starts at 20, and 20 * 5 gives the base
  // back. The test also keeps a zero rate from dividing.
  if (valuePerUnit > 0.0f) return baseValue / valuePerUnit;
  DevLog::Error(std::string("points.") + field, "must be above 0; the trick starts at 0");
  return 0.0f;
}
}  // namespace

float StartAmountOf(TrickType type) {
  const PointsDataModule& points = ConstantsController::Shared().points;
  switch (type) {
    case TrickType::KickFlip: return 1.0f;
    case TrickType::Grab:
      return PerUnit(static_cast<float>(points.GrabTrickBase()), points.grabTrickValue, "grabTrickValue");
    case TrickType::Grind:
      return PerUnit(static_cast<float>(points.GrindBaseValue()), points.grindValue, "grindValue");
    case TrickType::Manual: return PerUnit(points.manualTrickBaseValue, points.manualTrickValue, "manualTrickValue");
    case TrickType::WallRide: return 0.0f;
  }
  return 0.0f;
}

}  // namespace gv
