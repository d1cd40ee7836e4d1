/*
 * Decodes an sRGB colour to linear light, multiplies it by the matrix of the chosen deficiency and
 * encodes the result as sRGB again. The picture version applies this to each pixel and leaves its
 * input untouched.
 */
#include "tools/look/ColourVision.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gv {

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Severity 1.0 of the published tables; each row sums to 1, so greys stay grey.
constexpr Matrix kProtanopia{{{0.152286f, 1.052583f, -0.204868f},
                              {0.114503f, 0.786281f, 0.099216f},
                              {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kDeuteranopia{{{0.367322f, 0.860646f, -0.227968f},
                                {0.280085f, 0.672501f, 0.047413f},
                                {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kTritanopia{{{1.255528f, -0.076749f, -0.178779f},
                              {-0.078411f, 0.930809f, 0.147602f},
                              {0.004733f, 0.691367f, 0.303900f}}};

const Matrix& MatrixOf(ColourVision::Kind kind) {
  switch (kind) {
    case ColourVision::Kind::Protanopia:
      return kProtanopia;
    case ColourVision::Kind::Deuteranopia:
      return kDeuteranopia;
    case ColourVision::Kind::Tritanopia:
      return kTritanopia;
  }
  // Reached only by a value outside the enum, since each named kind returns above.
  return kProtanopia;
}

// A straight line near black and a power curve above it: 0.5 decodes to about 0.214.
float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToSrgb(float c) {
  // The matrices can push strong colours out of range: pure green under protanopia gives a red of
  // 1.052583 and a blue of -0.048116, which become 1 and 0.
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

}  // namespace

Color ColourVision::Simulate(const Color& srgb, Kind kind) {
  const Matrix& m = MatrixOf(kind);
  const std::array<float, 3> in{ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)};
  std::array<float, 3> out{};
  for (size_t row = 0; row < 3; ++row) out[row] = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
  return {ToSrgb(out[0]), ToSrgb(out[1]), ToSrgb(out[2]), srgb.a};
}

Image ColourVision::Simulate(const Image& picture, Kind kind) {
  Image out(picture.Width(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) out.SetPixel(x, y, Simulate(picture.GetPixel(x, y), kind));
  }
  return out;
}

}  // namespace gv
