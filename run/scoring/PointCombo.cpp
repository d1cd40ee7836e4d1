#include "run/scoring/PointCombo.h"

#include "core/math/MathUtil.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

namespace {
int TrickPoints(const Trick& trick, bool isStumble) {
  const int points = trick.GetValue() * trick.GetTrickTypeValue();
  return isStumble ? points / 2 : points;
}
}  // namespace

int PointCombo::GetPoints() const {
  int sum = 0;
  for (const Trick& trick : stack) sum += TrickPoints(trick, isStumble);
  return sum;
}

int PointCombo::GetPointsWithMultiplier() const { return GetPoints() * Size(); }

int PointCombo::GetTrickPoints(TrickType type) const {
  int sum = 0;
  for (const Trick& trick : stack) {
    if (trick.type == type) sum += TrickPoints(trick, isStumble);
  }
  return sum;
}

int PointCombo::DistanceOf(TrickType type, float startAmount) const {
  const int start = RoundHalfEven(startAmount);
  int sum = 0;
  for (const Trick& trick : stack) {
    if (trick.type == type) sum += trick.GetValue() - start;
  }
  return sum;
}

int PointCombo::GetGrindDistance() const {
  const PointsDataModule& points = ConstantsController::Shared().points;
  return DistanceOf(TrickType::Grind, static_cast<float>(points.GrindBaseValue()) / points.grindValue);
}

int PointCombo::GetManualDistance() const {
  const PointsDataModule& points = ConstantsController::Shared().points;
  return DistanceOf(TrickType::Manual, points.manualTrickBaseValue / points.manualTrickValue);
}

int PointCombo::GetGrabDistance() const {
  const PointsDataModule& points = ConstantsController::Shared().points;
  return DistanceOf(TrickType::Grab, static_cast<float>(points.GrabTrickBase()) / points.grabTrickValue);
}

MissionComboTally TallyForMissions(const PointCombo& combo) {
  return {combo.GetPointsWithMultiplier(), combo.GetGrindDistance(), combo.GetManualDistance(), combo.Size(),
          combo.GetGrabDistance()};
}

int PointCombo::GetTrickTypeCount(TrickType type) const {
  int count = 0;
  for (const Trick& trick : stack) count += trick.type == type ? 1 : 0;
  return count;
}

}  // namespace gv
