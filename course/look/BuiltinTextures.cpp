#include "course/look/BuiltinTextures.h"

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

// Repeatable value noise in 0 ... 1 on a lattice of `cells` per repeat (wraps at the texture edge).
float Hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

float Noise(float u, float v, int cells) {
  const float x = u * cells, y = v * cells;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  auto at = [cells](int i, int j) { return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells); };
  const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

// Fine grit and larger blotches: the two scales every course surface is made of.
float Grit(float u, float v) { return 0.6f * Noise(u, v, 64) + 0.4f * Noise(u, v, 8); }

/// The course surfaces: one repeat is one 8-unit square of course (materials scale by 1/8), so a
/// seam at the repeat's edge is a slab joint and the centre line is a painted lane mark.
Color CourseSurface(std::string_view name, float u, float v) {
  const float joint = 1.0f - Smooth(0.0f, 0.008f, std::min(LineDistance(u), LineDistance(v)));
  if (name == "course_concrete") {
    return Grey(0.74f + 0.1f * (Grit(u, v) - 0.5f) - 0.2f * joint);
  }
  if (name == "course_painted") {
    // Sandstone court paint: two warm tones in a wide chequer, a thin white line round every slab;
    // warm, so the blue of ramps and pipes stands apart from it.
    const bool odd = (static_cast<int>(u * 2.0f) + static_cast<int>(v * 2.0f)) % 2 == 1;
    const float line = 1.0f - Smooth(0.006f, 0.012f, std::min(LineDistance(u * 2.0f), LineDistance(v * 2.0f)));
    const Color base = odd ? Color{0.78f, 0.66f, 0.54f, 1.0f} : Color{0.84f, 0.72f, 0.6f, 1.0f};
    const float g = 0.04f * (Grit(u, v) - 0.5f);
    return Lerp(Color{base.r + g, base.g + g, base.b + g, 1.0f}, Color::White(), line);
  }
  const float grit = Grit(u, v);
  const float speckle = Hash(static_cast<int>(u * 256.0f), static_cast<int>(v * 256.0f)) > 0.93f ? 0.08f : 0.0f;
  float g = 0.48f + 0.12f * (grit - 0.5f) + speckle - 0.1f * joint;
  if (name == "course_asphalt_worn") {
    // Patches of lighter, older surface and a few darker repairs.
    const float patch = 0.7f * Noise(u + 0.37f, v, 2) + 0.3f * Noise(u, v + 0.61f, 6);
    g += 0.06f * Smooth(0.55f, 0.8f, patch) - 0.05f * Smooth(0.35f, 0.15f, patch);
  }
  return Grey(g);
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
  } else if (name == "course_asphalt" || name == "course_asphalt_worn" || name == "course_concrete" ||
             name == "course_painted") {
    out = Paint(256, [name](float u, float v) { return CourseSurface(name, u, v); });
  } else if (name == "facade") {
    // Four storeys by four bays per repeat: a window with a sill in each, some of them lit.
    out = Paint(128, [](float u, float v) {
      const float cu = u * 4.0f, cv = v * 4.0f;
      const float fu = cu - std::floor(cu), fv = cv - std::floor(cv);
      const bool window = fu > 0.22f && fu < 0.78f && fv > 0.3f && fv < 0.82f;
      const bool lit = Hash(static_cast<int>(cu), static_cast<int>(cv)) > 0.62f;
      if (window) return lit ? Color{0.98f, 0.88f, 0.62f, 1.0f} : Color{0.4f, 0.48f, 0.6f, 1.0f};
      const float sill = fv > 0.24f && fv < 0.3f && fu > 0.18f && fu < 0.82f ? 0.14f : 0.0f;
      return Grey(0.93f - sill + 0.04f * (Noise(u, v, 16) - 0.5f));
    });
  } else if (name == "flag_checks") {
    // A chequered flag: four by four black and white squares per repeat.
    out = Paint(64, [](float u, float v) {
      const bool odd = (static_cast<int>(u * 4.0f) + static_cast<int>(v * 4.0f)) % 2 == 1;
      return Grey(odd ? 0.08f : 0.97f);
    });
  } else if (name == "ripples") {
    out = Paint(128, [](float u, float v) {
      const float n = Noise(u, v, 8) * 0.6f + Noise(u + 0.5f, v * 2.0f, 16) * 0.4f;
      const float crest = Smooth(0.55f, 0.62f, n) - Smooth(0.62f, 0.7f, n);
      return Grey(0.86f + 0.14f * crest + 0.05f * (n - 0.5f));
    });
  } else {
    return false;
  }
  return true;
}

}  // namespace gv
