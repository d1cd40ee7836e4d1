#pragma once

#include <cmath>
#include <cstdint>

// Numeric helpers used throughout the game. Keep them exactly as documented: gameplay rules are
// written in terms of these.
namespace gv {

/// Limits x to 0 ... 1.
constexpr float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

constexpr float Clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }
constexpr int ClampInt(int x, int lo, int hi) { return x < lo ? lo : (x > hi ? hi : x); }

/// A 64-bit result narrowed to int, saturating at its ends: scores are added and multiplied in
/// 64 bits and stop at the largest (or smallest) int rather than wrapping round.
constexpr int SaturateToInt(int64_t x) {
  return x > INT32_MAX ? INT32_MAX : (x < INT32_MIN ? INT32_MIN : static_cast<int>(x));
}

/// Moves value toward target by at most maxStep; never passes target. A negative step moves away.
inline float MoveTowards(float value, float target, float maxStep) {
  const float diff = target - value;
  if (std::fabs(diff) <= maxStep) return target;
  return value + (diff > 0.0f ? maxStep : -maxStep);
}

/// value + (target - value) * factor. The factor is not clamped; callers clamp where they need to.
constexpr float MoveTowardByFactor(float value, float target, float factor) {
  return value + (target - value) * factor;
}

/// Linear blend with t clamped to 0 ... 1.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

/// Rounds to the nearest integer; an exact half goes to the even neighbour (2.5 -> 2, 3.5 -> 4,
/// -2.5 -> -2). Values beyond the int range saturate; NaN gives 0.
inline int RoundHalfEven(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return 2147483647;
  if (x <= -2147483648.0) return -2147483647 - 1;
  const double lower = std::floor(x);
  const double fraction = x - lower;
  double result = lower;
  if (fraction > 0.5) {
    result = lower + 1.0;
  } else if (fraction == 0.5) {
    const bool lowerIsEven = std::fmod(lower, 2.0) == 0.0;
    result = lowerIsEven ? lower : lower + 1.0;
  }
  return static_cast<int>(result);
}

/// RoundHalfEven kept as a float (for values that stay floating point).
inline float RoundHalfEvenF(float x) { return static_cast<float>(RoundHalfEven(x)); }

constexpr float Sign(float x) { return x < 0.0f ? -1.0f : 1.0f; }

inline bool ApproxEqual(float a, float b, float epsilon = 1e-5f) { return std::fabs(a - b) <= epsilon; }

}  // namespace gv
