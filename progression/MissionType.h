#pragma once

namespace gv {

/// What a mission counts. The values are stored in mission texts and as keys of the saved
/// per-kind levels, so they never change.
enum class MissionType {
  Combo = 0,
  Points = 1,
  PointsOneRun = 2,
  GrindDistance = 3,
  GrindDistanceOneRun = 4,
  Manual = 5,
  ManualOneRun = 6,
  Tricks = 7,
  TricksCombo = 8,
  Grab = 9,
  GrabOneRun = 10,
  Bail = 11,
  Travel = 12,
  TravelOneRun = 13,
  Coins = 14,
};
inline constexpr int MISSION_TYPE_COUNT = 15;

/// How long progress lasts.
enum class MissionDuration {
  SingleGame = 1,     ///< counts within one run; dropped at run end unless complete
  MultipleGames = 2,  ///< accumulates over runs
};

}  // namespace gv
