/*
 * Works out what a combo is worth from its stack of tricks. Every figure is summed afresh on each
 * call, so none can go stale while the current trick still grows. Points and distances are added
 * in 64 bits and limited to the int range at the end.
 */
#include "run/scoring/PointCombo.h"

#include "core/math/MathUtil.h"

namespace gv {

namespace {
int64_t TrickPoints(const Trick& trick, bool isStumble) {
  const int64_t points = int64_t{trick.GetValue()} * trick.GetTrickTypeValue();
  // Halving each trick drops its odd point: two tricks of 15 points give 7 + 7 = 14, not 15.
  return isStumble ? points / 2 : points;
}
}  // namespace

int PointCombo::GetPoints() const {
  int64_t sum = 0;
  for (const Trick& trick : stack) sum += TrickPoints(trick, isStumble);
  return SaturateToInt(sum);
}

// Tricks worth 100 and 50 pay (100 + 50) * 2 = 300; an empty combo pays 0.
int PointCombo::GetPointsWithMultiplier() const { return SaturateToInt(int64_t{GetPoints()} * Size()); }

int PointCombo::GetTrickPoints(TrickType type) const {
  int64_t sum = 0;
  for (const Trick& trick : stack) {
    if (trick.type == type) sum += TrickPoints(trick, isStumble);
  }
  return SaturateToInt(sum);
}

int PointCombo::DistanceOf(TrickType type) const {
  int64_t sum = 0;
  int64_t count = 0;
  for (const Trick& trick : stack) {
    if (trick.type != type) continue;
    ++count;
    sum += trick.GetValue();
  }
  // The start amount is only looked up for a kind the combo holds.
  if (count == 0) return 0;
  // Each trick of the kind brought its own start amount: two undoubled grinds of 30 and 25 that
  // start at 20 give 55 - 2 * 20 = 15.
  return SaturateToInt(sum - count * RoundHalfEven(StartAmountOf(type)));
}

int PointCombo::GetGrindDistance() const { return DistanceOf(TrickType::Grind); }
int PointCombo::GetManualDistance() const { return DistanceOf(TrickType::Manual); }
int PointCombo::GetGrabDistance() const { return DistanceOf(TrickType::Grab); }

int PointCombo::GetTrickTypeCount(TrickType type) const {
  int count = 0;
  for (const Trick& trick : stack) count += trick.type == type ? 1 : 0;
  return count;
}

}  // namespace gv
