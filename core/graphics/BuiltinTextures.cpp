#include "core/graphics/BuiltinTextures.h"

#include <cmath>
#include <functional>

#include "core/math/MathUtil.h"

namespace gv {

namespace {

// Smooth 0 -> 1 step between edge0 and edge1.
float Smooth(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

/// Samples f at the centre of every pixel; u and v run 0 ... 1.
Image Paint(int size, const std::function<Color(float u, float v)>& f) {
  Image image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      image.SetPixel(x, y, f((x + 0.5f) / size, (y + 0.5f) / size));
    }
  }
  return image;
}

Color Grey(float g, float a = 1.0f) { return {g, g, g, a}; }

// Distance to the nearest line of a repeating pattern with period 1, in periods.
float LineDistance(float t) { return std::fabs(t - std::floor(t + 0.5f)); }

float RadialDistance(float u, float v) {
  const float du = u - 0.5f, dv = v - 0.5f;
  return std::sqrt(du * du + dv * dv) * 2.0f;  // 0 at the centre, 1 at the edge's midpoint
}

}  // namespace

bool BuiltinTextures::Generate(std::string_view name, Image& out) {
  if (name == "hazard_stripes") {
    // Two bands per repeat along the diagonal; edges softened over a pixel or two.
    out = Paint(128, [](float u, float v) {
      const float t = std::fmod(u + v, 0.5f) / 0.5f;
      const float band = Smooth(0.47f, 0.53f, t) - Smooth(0.97f, 1.0f, t);
      return Grey(1.0f - 0.82f * band);
    });
  } else if (name == "deck") {
    out = Paint(128, [](float u, float v) {
      const float seam = std::min(LineDistance(u * 2.0f), LineDistance(v));
      // Faint lengthwise streaks keep large panels from looking like flat plastic.
      const float streak = 0.025f * std::sin(u * 6.2831853f * 7.0f) * std::sin(u * 6.2831853f * 3.0f);
      return Grey(0.94f + streak - 0.28f * (1.0f - Smooth(0.0f, 0.02f, seam)));
    });
  } else if (name == "grid") {
    out = Paint(128, [](float u, float v) {
      const float line = std::min(LineDistance(u), LineDistance(v));
      return Grey(1.0f - 0.18f * (1.0f - Smooth(0.0f, 0.03f, line)));
    });
  } else if (name == "checker") {
    out = Paint(64, [](float u, float v) {
      const bool odd = (static_cast<int>(u * 2.0f) + static_cast<int>(v * 2.0f)) % 2 == 1;
      return Grey(odd ? 0.78f : 1.0f);
    });
  } else if (name == "soft_circle") {
    out = Paint(64, [](float u, float v) {
      const float d = RadialDistance(u, v);
      return Grey(1.0f, 1.0f - Smooth(0.2f, 1.0f, d));
    });
  } else if (name == "spark") {
    out = Paint(64, [](float u, float v) {
      const float d = RadialDistance(u, v);
      const float core = 1.0f - Smooth(0.0f, 0.25f, d);
      const float glow = 0.5f * (1.0f - Smooth(0.1f, 1.0f, d));
      return Grey(1.0f, Clamp01(core + glow));
    });
  } else if (name == "shadow_blob") {
    out = Paint(64, [](float u, float v) {
      const float d = RadialDistance(u, v);
      return Grey(1.0f, 1.0f - Smooth(0.35f, 1.0f, d));
    });
  } else if (name == "aim_ring") {
    out = Paint(128, [](float u, float v) {
      const float d = RadialDistance(u, v);
      const float ring = Smooth(0.80f, 0.86f, d) * (1.0f - Smooth(0.94f, 1.0f, d));
      const float fill = 0.22f * (1.0f - Smooth(0.80f, 0.86f, d));
      return Grey(1.0f, Clamp01(ring + fill));
    });
  } else if (name == "white") {
    out = Image(4, 4, Color::White());
  } else {
    return false;
  }
  return true;
}

}  // namespace gv
