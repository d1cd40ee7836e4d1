#pragma once

#include "core/templates/FieldReader.h"

namespace gv {

// What a designer may give the usual kinds of tuned number: generous enough for any course or
// skater we would build, tight enough that a typo (a stray exponent, a lost minus sign) is caught
// and clamped before it reaches the simulation.
inline constexpr Range kLengthRange{0.0, 10000.0};       ///< a distance or size, world units
inline constexpr Range kOffsetRange{-10000.0, 10000.0};  ///< a place or signed offset, world units
inline constexpr Range kSpeedRange{0.0, 1000.0};         ///< units per second
inline constexpr Range kSignedSpeedRange{-1000.0, 1000.0};
inline constexpr Range kAccelerationRange{0.0, 1000.0};  ///< change of speed, units per second squared
inline constexpr Range kDurationRange{0.0, 3600.0};          ///< seconds
inline constexpr Range kFactorRange{0.0, 100.0};             ///< a plain multiplier
inline constexpr Range kSignedFactorRange{-100.0, 100.0};
inline constexpr Range kFractionRange{0.0, 1.0};
inline constexpr Range kTrickValueRange{0.0, 1e6};  ///< points, per trick or per unit of distance
inline constexpr Range kEnergyRange{0.0, 1e4};      ///< energy, per trick or per unit of distance
inline constexpr Range kAngleRange{-3600.0, 3600.0};  ///< degrees, or degrees per unit of progress
inline constexpr Range kEmissionRange{0.0, 10000.0};  ///< particles per second
inline constexpr Range kCountRange{0.0, 1000.0};      ///< how many of something
inline constexpr Range kCoinRange{0.0, 1e7};          ///< a price or reward in coins

}  // namespace gv
