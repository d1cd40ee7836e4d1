#include "run/scoring/PointCombo.h"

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

int PointCombo::GetTrickTypeCount(TrickType type) const {
  int count = 0;
  for (const Trick& trick : stack) count += trick.type == type ? 1 : 0;
  return count;
}

}  // namespace gv
