#pragma once

namespace gv {

/// What missions count of one banked combo, taken from the combo once when it is reported.
/// Distances are the combo's trick amounts beyond their start amounts, in whole units.
struct MissionComboTally {
  int pointsWithMultiplier = 0;  ///< the points the combo banked
  int grindDistance = 0;
  int manualDistance = 0;
  int tricks = 0;  ///< number of tricks in the combo
  int grabDistance = 0;
};

}  // namespace gv
