/*
 * Provides a two-float vector with component-wise arithmetic, a dot product and a length;
 * everything except Length can be evaluated at compile time.
 */
#pragma once

#include <cmath>

namespace gv {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float inX, float inY) : x(inX), y(inY) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares the components exactly, without a tolerance: 0 equals -0, and a vector holding a NaN
  // differs even from itself.
  constexpr bool operator==(const Vec2&) const = default;

  constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
  float Length() const { return std::sqrt(x * x + y * y); }
};

// Lets the scalar stand on the left, as in 2.0f * v.
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

}  // namespace gv
