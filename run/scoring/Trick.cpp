#include "run/scoring/Trick.h"

#include "core/math/MathUtil.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

int Trick::GetValue() const {
  return RoundHalfEven(value) * (isScoreMultiplied ? 2 : 1) * (isSpecialMultiplied ? 2 : 1);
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

}  // namespace gv
