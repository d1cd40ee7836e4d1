/*
 * Computes trigonometric, exponential and power functions from short series. Each argument is
 * first reduced to a small range where a fixed number of terms is enough, and the result is then
 * scaled or shifted back. Sin and Cos share Reduce and the two kernels; Asin and Acos go through
 * Atan2, which rests on Atan. Special inputs are handled before the reduction, and the order of
 * the floating-point operations is part of the result, so regrouping a formula can change its last
 * bits.
 */
#include "core/math/Trig.h"

#include <cmath>
#include <limits>

namespace gv::trig {
namespace {

// Cody-Waite split of pi/2 so that x - k*pi/2 is computed with about 100 bits of pi.
constexpr double kPio2Hi = 1.57079632673412561417e+00;
constexpr double kPio2Mid = 6.07710050650619224932e-11;
constexpr double kPio2Lo = 2.02226624879595063154e-21;

// Taylor series on |x| <= pi/4, enough terms for double precision.
double SinKernel(double x) {
  const double x2 = x * x;
  double term = x;
  double sum = x;
  for (int n = 1; n <= 11; ++n) {
    // Each term comes from the one before, so no power or factorial is computed by itself: n = 1
    // turns x into -x^3/6.
    term *= -x2 / static_cast<double>((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

double CosKernel(double x) {
  const double x2 = x * x;
  double term = 1.0;
  double sum = 1.0;
  for (int n = 1; n <= 11; ++n) {
    term *= -x2 / static_cast<double>((2 * n - 1) * (2 * n));
    sum += term;
  }
  return sum;
}

// Reduces x to r in [-pi/4, pi/4] and returns the quadrant (0..3).
int Reduce(double x, double& r) {
  // The nearest multiple of pi/2: x = 3 gives k = 2 and r = -0.1416, so Sin returns
  // -SinKernel(-0.1416) = 0.1411.
  const double k = std::floor(x / kHalfPi + 0.5);
  // The largest part has to go first; adding the three parts together beforehand would round away
  // the extra digits of pi.
  r = ((x - k * kPio2Hi) - k * kPio2Mid) - k * kPio2Lo;
  const long long q = static_cast<long long>(k) % 4;
  // The remainder of a negative k is negative in C++, so k = -1 becomes quadrant 3.
  return static_cast<int>(q < 0 ? q + 4 : q);
}

// atan on [0, 1] via argument halving, then a series that converges fast for small values.
double AtanKernel(double x) {
  // atan(x) = 2 atan(x / (1 + sqrt(1 + x^2))), applied twice brings |x| below tan(pi/16) ~ 0.199.
  double scale = 1.0;
  for (int i = 0; i < 2; ++i) {
    // For x = 1 the two passes give 0.4142 and then 0.1989, and scale ends at 4.
    x = x / (1.0 + std::sqrt(1.0 + x * x));
    scale *= 2.0;
  }
  const double x2 = x * x;
  double term = x;
  double sum = x;
  for (int n = 1; n <= 22; ++n) {
    term *= -x2;
    sum += term / static_cast<double>(2 * n + 1);
  }
  return scale * sum;
}

}  // namespace

double Sin(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  double r = 0.0;
  switch (Reduce(x, r)) {
    case 0: return SinKernel(r);
    case 1: return CosKernel(r);
    case 2: return -SinKernel(r);
    default: return -CosKernel(r);
  }
}

double Cos(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  double r = 0.0;
  switch (Reduce(x, r)) {
    case 0: return CosKernel(r);
    case 1: return -SinKernel(r);
    case 2: return -CosKernel(r);
    default: return SinKernel(r);
  }
}

double Tan(double x) { return Sin(x) / Cos(x); }

double Atan(double x) {
  if (std::isnan(x)) return x;
  if (std::isinf(x)) return x > 0 ? kHalfPi : -kHalfPi;
  const bool negative = x < 0;
  double a = negative ? -x : x;
  // Above 1 the reciprocal is used, since atan(a) = pi/2 - atan(1/a); this keeps the kernel's
  // argument within [0, 1].
  double result = a > 1.0 ? kHalfPi - AtanKernel(1.0 / a) : AtanKernel(a);
  return negative ? -result : result;
}

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  if (x == 0.0) {
    if (y > 0.0) return kHalfPi;
    if (y < 0.0) return -kHalfPi;
    // With both arguments zero, the signs of the zeros choose the result: 0 or pi, with the sign
    // of y.
    return std::signbit(x) ? (std::signbit(y) ? -kPi : kPi) : y;
  }
  const double base = Atan(y / x);
  if (x > 0.0) return base;
  // Atan covers only the right half plane, so a negative x needs a half turn: y = 1, x = -1 gives
  // -pi/4 + pi = 3pi/4. Using signbit sends y = -0 to -pi.
  return std::signbit(y) ? base - kPi : base + kPi;
}

double Asin(double x) {
  if (std::isnan(x)) return x;
  if (x >= 1.0) return kHalfPi;
  if (x <= -1.0) return -kHalfPi;
  // The factored form keeps digits that 1 - x * x would lose when x is close to +-1.
  return Atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

double Acos(double x) {
  if (std::isnan(x)) return x;
  if (x >= 1.0) return 0.0;
  if (x <= -1.0) return kPi;
  return Atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

double Exp(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.0) return std::numeric_limits<double>::infinity();
  if (x < -745.0) return 0.0;
  // x = k ln2 + r with |r| <= ln2/2, exp(x) = 2^k exp(r).
  constexpr double kLn2Hi = 6.93147180369123816490e-01;
  constexpr double kLn2Lo = 1.90821492927058770002e-10;
  // For x = 1, k is 1 and r is 0.3069; the series gives 1.3591, which ldexp doubles to 2.7183.
  const double k = std::floor(x / (kLn2Hi + kLn2Lo) + 0.5);
  const double r = (x - k * kLn2Hi) - k * kLn2Lo;
  double term = 1.0;
  double sum = 1.0;
  for (int n = 1; n <= 20; ++n) {
    term *= r / static_cast<double>(n);
    sum += term;
  }
  return std::ldexp(sum, static_cast<int>(k));
}

double Log(double x) {
  if (std::isnan(x) || x < 0.0) return std::numeric_limits<double>::quiet_NaN();
  if (x == 0.0) return -std::numeric_limits<double>::infinity();
  if (std::isinf(x)) return x;
  int exponent = 0;
  double m = std::frexp(x, &exponent);  // m in [0.5, 1)
  // Centres m around 1 to keep s small. For x = 8, frexp gives 0.5 and 4, which become 1 and 3, so
  // the result is 3 ln 2.
  if (m < 0.70710678118654752440) {
    m *= 2.0;
    exponent -= 1;
  }
  // log(m) = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.172.
  const double s = (m - 1.0) / (m + 1.0);
  const double s2 = s * s;
  double term = s;
  double sum = s;
  for (int n = 1; n <= 20; ++n) {
    term *= s2;
    sum += term / static_cast<double>(2 * n + 1);
  }
  constexpr double kLn2 = 6.93147180559945309417e-01;
  return 2.0 * sum + static_cast<double>(exponent) * kLn2;
}

double Pow(double base, double exponent) {
  if (exponent == 0.0) return 1.0;
  const double whole = std::floor(exponent);
  // This path also serves negative bases, which Log cannot take.
  if (whole == exponent && std::fabs(exponent) <= 64.0) {
    // Integer powers by repeated squaring: exact sequence of multiplications.
    double result = 1.0;
    double factor = base;
    long long n = static_cast<long long>(std::fabs(exponent));
    // The bits of n choose the factors: for 2 to the power 10 (binary 1010), result is 4 * 256 =
    // 1024.
    while (n > 0) {
      if (n & 1) result *= factor;
      factor *= factor;
      n >>= 1;
    }
    return exponent < 0 ? 1.0 / result : result;
  }
  if (base < 0.0) return std::numeric_limits<double>::quiet_NaN();
  if (base == 0.0) return exponent > 0 ? 0.0 : std::numeric_limits<double>::infinity();
  return Exp(exponent * Log(base));
}

}  // namespace gv::trig
