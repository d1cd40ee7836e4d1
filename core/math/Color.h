/*
 * Holds a colour as four floats, with arithmetic that treats alpha like the other channels. The
 * operators do not clamp, so sums and products may leave the nominal range.
 */
#pragma once

namespace gv {

/// Linear RGBA colour, components nominally in 0 ... 1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float inR, float inG, float inB, float inA = 1.0f) : r(inR), g(inG), b(inB), a(inA) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  /// From 0xRRGGBB with the given alpha.
  static constexpr Color FromHex(unsigned rgb, float alpha = 1.0f) {
    // Each byte is shifted down, masked and divided by 255, with no gamma conversion: 0xFF8000
    // gives 1, about 0.502 and 0. Bits above the lowest 24 are ignored.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
  }

  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

/// Blend of every channel by t, clamped to 0 ... 1.
constexpr Color Lerp(const Color& a, const Color& b, float t) {
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  // From 0.2 to 0.6 with t at 0.25, a channel becomes 0.3.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace gv
