#pragma once

#include <vector>

#include "run/scoring/Trick.h"

namespace gv {

/// The tricks chained since the last landing, in the order performed.
class PointCombo {
 public:
  std::vector<Trick> stack;
  bool isStumble = false;  ///< banked by a stumble: every trick counts half
  bool isLost = false;     ///< ended by a crash: banks nothing

  /// Sum over the tricks of value times type value, each product halved (integer division) when
  /// the combo was banked by a stumble.
  int GetPoints() const;
  /// What banking pays: GetPoints() times the number of tricks.
  int GetPointsWithMultiplier() const;
  /// GetPoints() over the tricks of one kind.
  int GetTrickPoints(TrickType type) const;
  int GetTrickTypeCount(TrickType type) const;
  /// Distances of the lasting tricks beyond their start amounts, whole units (what missions count).
  int GetGrindDistance() const;
  int GetManualDistance() const;
  int GetGrabDistance() const;
  int Size() const { return static_cast<int>(stack.size()); }

 private:
  /// Sum over the tricks of one kind of their value beyond the rounded start amount.
  int DistanceOf(TrickType type) const;
};

}  // namespace gv
