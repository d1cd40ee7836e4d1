#pragma once

// Transcendental functions for the simulation.
//
// The C library's sin, cos, atan2 ... may differ in the last bit between glibc, Emscripten and other
// platforms, which would make a replayed run drift. These versions use only +, -, *, / and sqrt
// (exact in IEEE arithmetic) and so give the same bits everywhere. They work in double and are
// accurate to about 1e-15 relative, far below float precision.
namespace gv::trig {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 6.28318530717958647692;
inline constexpr double kHalfPi = 1.57079632679489661923;
inline constexpr float kDegToRad = static_cast<float>(kPi / 180.0);
inline constexpr float kRadToDeg = static_cast<float>(180.0 / kPi);

double Sin(double x);
double Cos(double x);
double Tan(double x);
double Atan(double x);
double Atan2(double y, double x);
double Asin(double x);   ///< x is clamped to [-1, 1].
double Acos(double x);   ///< x is clamped to [-1, 1].
double Exp(double x);
double Log(double x);    ///< Natural log; x <= 0 gives -infinity (0) or NaN (negative).
double Pow(double base, double exponent);

inline float Sinf(float x) { return static_cast<float>(Sin(x)); }
inline float Cosf(float x) { return static_cast<float>(Cos(x)); }
inline float Tanf(float x) { return static_cast<float>(Tan(x)); }
inline float Atan2f(float y, float x) { return static_cast<float>(Atan2(y, x)); }
inline float Asinf(float x) { return static_cast<float>(Asin(x)); }
inline float Acosf(float x) { return static_cast<float>(Acos(x)); }
inline float Powf(float base, float exponent) { return static_cast<float>(Pow(base, exponent)); }

}  // namespace gv::trig
