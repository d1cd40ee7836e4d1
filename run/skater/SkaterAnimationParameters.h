#pragma once

#include "core/animation/ParameterKey.h"

// The parameters the run sets on a skater's character and board state machines. Their
// controllers under data/animation/skater declare every one of them.
namespace gv::skater_parameters {

inline constexpr ParameterKey kStarted{"Started"};
inline constexpr ParameterKey kLost{"Lost"};
inline constexpr ParameterKey kNoTime{"NoTime"};
inline constexpr ParameterKey kSlamming{"Slamming"};
inline constexpr ParameterKey kMidair{"Midair"};
inline constexpr ParameterKey kGrind{"Grind"};
inline constexpr ParameterKey kGrindType{"Grind_Type"};
inline constexpr ParameterKey kManual{"Manual"};
inline constexpr ParameterKey kGrab{"Grab"};
inline constexpr ParameterKey kWallRide{"Wall_Ride"};
inline constexpr ParameterKey kWallRideDirection{"Wall_Ride_Direction"};
inline constexpr ParameterKey kJump{"Jump"};
inline constexpr ParameterKey kTrick{"Trick"};
inline constexpr ParameterKey kReset{"Reset"};
inline constexpr ParameterKey kTrickType{"Trick_Type"};
inline constexpr ParameterKey kGrabType{"Grab_Type"};
inline constexpr ParameterKey kFlipTrickPercent{"Flip_Trick_Percent"};

}  // namespace gv::skater_parameters
