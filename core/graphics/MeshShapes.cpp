#include <algorithm>
#include <map>
#include <string>

#include "core/graphics/MeshBuilder.h"
#include "core/graphics/MeshShape.h"
#include "core/log/DevLog.h"
#include "core/math/Trig.h"

namespace gv {

namespace {

constexpr float kMinSize = 0.001f;

Vec2 UV(float u, float v) { return {u, v}; }

void AddBox(MeshBuilder& b, const Vec3& size) {
  const Vec3 h = size * 0.5f;
  const float x0 = -h.x, x1 = h.x, y0 = -h.y, y1 = h.y, z0 = -h.z, z1 = h.z;
  // +x, -x, +y, -y, +z, -z; uv in local units across each face.
  b.AddQuad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, UV(z0, y0), UV(z0, y1), UV(z1, y1), UV(z1, y0));
  b.AddQuad({x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, UV(z1, y0), UV(z1, y1), UV(z0, y1), UV(z0, y0));
  b.AddQuad({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, UV(x0, z0), UV(x0, z1), UV(x1, z1), UV(x1, z0));
  b.AddQuad({x0, y0, z1}, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, UV(x0, z1), UV(x0, z0), UV(x1, z0), UV(x1, z1));
  b.AddQuad({x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, UV(x1, y0), UV(x1, y1), UV(x0, y1), UV(x0, y0));
  b.AddQuad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, UV(x0, y0), UV(x0, y1), UV(x1, y1), UV(x1, y0));
}

void AddWedge(MeshBuilder& b, const Vec3& size) {
  const Vec3 h = size * 0.5f;
  const float x0 = -h.x, x1 = h.x, y0 = -h.y, y1 = h.y, z0 = -h.z, z1 = h.z;
  const float slope = std::sqrt(size.y * size.y + size.z * size.z);
  b.AddQuad({x0, y0, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y0, z0}, UV(x0, 0), UV(x0, slope), UV(x1, slope), UV(x1, 0));
  b.AddQuad({x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, UV(x1, y0), UV(x1, y1), UV(x0, y1), UV(x0, y0));
  b.AddQuad({x0, y0, z1}, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, UV(x0, z1), UV(x0, z0), UV(x1, z0), UV(x1, z1));
  b.AddTriangle({x1, y0, z0}, {x1, y1, z1}, {x1, y0, z1}, UV(z0, y0), UV(z1, y1), UV(z1, y0));
  b.AddTriangle({x0, y0, z1}, {x0, y1, z1}, {x0, y0, z0}, UV(z1, y0), UV(z1, y1), UV(z0, y0));
}

/// Maps a shape built along +y onto the wanted axis with a proper rotation (keeps the winding).
Vec3 OntoAxis(const Vec3& p, int axis) {
  if (axis == 0) return {p.y, -p.x, p.z};
  if (axis == 2) return {p.x, -p.z, p.y};
  return p;
}

void AddCylinder(MeshBuilder& b, float radius, float height, int axis, int segments) {
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  const float circumference = static_cast<float>(trig::kTwoPi) * radius;
  auto ring = [&](int i) {
    const double a = trig::kTwoPi * i / segments;
    return Vec3{radius * static_cast<float>(trig::Cos(a)), 0.0f, radius * static_cast<float>(trig::Sin(a))};
  };
  for (int i = 0; i < segments; ++i) {
    const Vec3 p = ring(i), q = ring(i + 1);
    const float u0 = circumference * static_cast<float>(i) / segments;
    const float u1 = circumference * static_cast<float>(i + 1) / segments;
    const auto at = [&](const Vec3& v, float y) { return OntoAxis({v.x, y, v.z}, axis); };
    b.AddQuad(at(p, y1), at(q, y1), at(q, y0), at(p, y0), UV(u0, y1), UV(u1, y1), UV(u1, y0), UV(u0, y0));
    b.AddTriangle(at({}, y1), at(q, y1), at(p, y1), UV(0, 0), UV(q.x, q.z), UV(p.x, p.z));
    b.AddTriangle(at({}, y0), at(p, y0), at(q, y0), UV(0, 0), UV(p.x, p.z), UV(q.x, q.z));
  }
}

void AddSphere(MeshBuilder& b, float radius, int segments) {
  const int rings = std::max(2, segments / 2);
  auto point = [&](int ring, int seg) {
    const double polar = trig::kPi * ring / rings;
    const double azimuth = trig::kTwoPi * seg / segments;
    const auto s = static_cast<float>(trig::Sin(polar));
    return Vec3{radius * s * static_cast<float>(trig::Cos(azimuth)), radius * static_cast<float>(trig::Cos(polar)),
                radius * s * static_cast<float>(trig::Sin(azimuth))};
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const Vec3 a = point(r, s), b2 = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
      const Vec2 ua = UV(static_cast<float>(s), static_cast<float>(r)), ub = UV(static_cast<float>(s), r + 1.0f),
                 uc = UV(s + 1.0f, r + 1.0f), ud = UV(s + 1.0f, static_cast<float>(r));
      // Winding a, d, c, b points the faces outward (the azimuth turns clockwise seen from above).
      if (r == 0) {
        b.AddTriangle(a, c, b2, ua, uc, ub);
      } else if (r == rings - 1) {
        b.AddTriangle(a, d, b2, ua, ud, ub);
      } else {
        b.AddQuad(a, d, c, b2, ua, ud, uc, ub);
      }
    }
  }
}

void AddPlane(MeshBuilder& b, float sizeX, float sizeZ) {
  const float x0 = -sizeX * 0.5f, x1 = sizeX * 0.5f, z0 = -sizeZ * 0.5f, z1 = sizeZ * 0.5f;
  b.AddQuad({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, UV(x0, z0), UV(x0, z1), UV(x1, z1), UV(x1, z0));
}

/// A profile in the x-y plane (points ordered counter-clockwise seen from +z, x-monotone top over a
/// flat bottom at y = 0) extruded over depth along z.
void AddQuarterPipe(MeshBuilder& b, const MeshShape& shape) {
  const float w = shape.size.x;
  const float top = std::max(shape.size.y, w);
  const float lip = std::max(shape.thickness, kMinSize);
  const float z0 = -shape.size.z * 0.5f, z1 = shape.size.z * 0.5f;
  const int steps = std::max(2, shape.segments / 4);

  // Curve from the foot (0, 0) to (w, w): centre (0, w), radius w; then the wall and coping.
  std::vector<Vec2> surface;
  for (int i = 0; i <= steps; ++i) {
    const double a = trig::kHalfPi * i / steps;
    surface.push_back({w * static_cast<float>(trig::Sin(a)), w - w * static_cast<float>(trig::Cos(a))});
  }
  surface.push_back({w, top});
  surface.push_back({w + lip, top});

  MeshBuilder local;
  float along = 0.0f;
  for (size_t i = 0; i + 1 < surface.size(); ++i) {
    const Vec2 p = surface[i], q = surface[i + 1];
    const float next = along + (q - p).Length();
    // Riding surface and coping face up and inward; seen from +z they run left to right.
    local.AddQuad({p.x, p.y, z1}, {q.x, q.y, z1}, {q.x, q.y, z0}, {p.x, p.y, z0}, UV(along, z1), UV(next, z1),
                  UV(next, z0), UV(along, z0));
    // Side caps: one column per profile step from the floor up.
    if (q.x > p.x) {
      local.AddQuad({p.x, 0, z1}, {q.x, 0, z1}, {q.x, q.y, z1}, {p.x, p.y, z1}, UV(p.x, 0), UV(q.x, 0), UV(q.x, q.y),
                    UV(p.x, p.y));
      local.AddQuad({q.x, 0, z0}, {p.x, 0, z0}, {p.x, p.y, z0}, {q.x, q.y, z0}, UV(q.x, 0), UV(p.x, 0), UV(p.x, p.y),
                    UV(q.x, q.y));
    }
    along = next;
  }
  const float back = w + lip;
  local.AddQuad({back, 0, z0}, {back, top, z0}, {back, top, z1}, {back, 0, z1}, UV(z0, 0), UV(z0, top), UV(z1, top),
                UV(z1, 0));
  local.AddQuad({0, 0, z0}, {back, 0, z0}, {back, 0, z1}, {0, 0, z1}, UV(0, z0), UV(back, z0), UV(back, z1), UV(0, z1));
  const auto mesh = local.Build();
  b.Append(*mesh, {}, {}, shape.mirrored ? Vec3{-1, 1, 1} : Vec3::One());
}

void AddLoopRing(MeshBuilder& b, const MeshShape& shape) {
  const float inner = shape.radius;
  const float outer = shape.radius + std::max(shape.thickness, kMinSize);
  const float x0 = -shape.size.x * 0.5f, x1 = shape.size.x * 0.5f;
  const int segments = shape.segments;
  auto at = [](float r, int i, int n, float x) {
    const double a = trig::kTwoPi * i / n;
    return Vec3{x, r * static_cast<float>(trig::Sin(a)), r * static_cast<float>(trig::Cos(a))};
  };
  const float step = static_cast<float>(trig::kTwoPi) * inner / segments;
  for (int i = 0; i < segments; ++i) {
    const int j = i + 1;
    const float u0 = step * i, u1 = step * j;
    // Inner surface faces the centre (the riding side), the outer one away from it.
    b.AddQuad(at(inner, j, segments, x0), at(inner, j, segments, x1), at(inner, i, segments, x1),
              at(inner, i, segments, x0), UV(x0, u1), UV(x1, u1), UV(x1, u0), UV(x0, u0));
    b.AddQuad(at(outer, i, segments, x1), at(outer, j, segments, x1), at(outer, j, segments, x0),
              at(outer, i, segments, x0), UV(x1, u0), UV(x1, u1), UV(x0, u1), UV(x0, u0));
    b.AddQuad(at(inner, j, segments, x1), at(outer, j, segments, x1), at(outer, i, segments, x1),
              at(inner, i, segments, x1), UV(0, u1), UV(1, u1), UV(1, u0), UV(0, u0));
    b.AddQuad(at(inner, i, segments, x0), at(outer, i, segments, x0), at(outer, j, segments, x0),
              at(inner, j, segments, x0), UV(0, u0), UV(1, u0), UV(1, u1), UV(0, u1));
  }
}

float Positive(float value, float fallback, const char* what, bool& changed) {
  if (value > kMinSize) return value;
  DevLog::Error("mesh shape", std::string(what) + " must be above zero; using " + std::to_string(fallback));
  changed = true;
  return fallback;
}

MeshShape Sanitised(MeshShape shape) {
  bool changed = false;
  shape.size = {Positive(shape.size.x, 1.0f, "size.x", changed), Positive(shape.size.y, 1.0f, "size.y", changed),
                Positive(shape.size.z, 1.0f, "size.z", changed)};
  shape.radius = Positive(shape.radius, 0.5f, "radius", changed);
  shape.height = Positive(shape.height, 1.0f, "height", changed);
  shape.thickness = Positive(shape.thickness, 0.4f, "thickness", changed);
  shape.segments = std::clamp(shape.segments, 3, 128);
  if (shape.axis < 0 || shape.axis > 2) {
    DevLog::Error("mesh shape", "axis must be 0, 1 or 2; using 1 (y)");
    shape.axis = 1;
  }
  return shape;
}

}  // namespace

std::shared_ptr<const Mesh> MeshShapes::Build(MeshShape shape) {
  shape = Sanitised(shape);
  MeshBuilder b;
  switch (shape.kind) {
    case MeshShapeKind::Box:
      AddBox(b, shape.size);
      break;
    case MeshShapeKind::Wedge:
      AddWedge(b, shape.size);
      break;
    case MeshShapeKind::Cylinder:
      AddCylinder(b, shape.radius, shape.height, shape.axis, shape.segments);
      break;
    case MeshShapeKind::QuarterPipe:
      AddQuarterPipe(b, shape);
      break;
    case MeshShapeKind::LoopRing:
      AddLoopRing(b, shape);
      break;
    case MeshShapeKind::Sphere:
      AddSphere(b, shape.radius, shape.segments);
      break;
    case MeshShapeKind::Plane:
      AddPlane(b, shape.size.x, shape.size.z);
      break;
  }
  return b.Build();
}

std::shared_ptr<const Mesh> MeshShapes::Get(const MeshShape& shape) {
  // Meshes are immutable, so one copy per description serves every drawer for the whole process.
  static std::map<MeshShape, std::shared_ptr<const Mesh>> cache;
  auto it = cache.find(shape);
  if (it == cache.end()) it = cache.emplace(shape, Build(shape)).first;
  return it->second;
}

std::shared_ptr<const Mesh> MeshShapes::Box(const Vec3& size) {
  return Get({.kind = MeshShapeKind::Box, .size = size});
}
std::shared_ptr<const Mesh> MeshShapes::Wedge(const Vec3& size) {
  return Get({.kind = MeshShapeKind::Wedge, .size = size});
}
std::shared_ptr<const Mesh> MeshShapes::Cylinder(float radius, float height, int axis, int segments) {
  return Get({.kind = MeshShapeKind::Cylinder, .radius = radius, .height = height, .segments = segments, .axis = axis});
}
std::shared_ptr<const Mesh> MeshShapes::Sphere(float radius, int segments) {
  return Get({.kind = MeshShapeKind::Sphere, .radius = radius, .segments = segments});
}
std::shared_ptr<const Mesh> MeshShapes::Plane(float sizeX, float sizeZ) {
  return Get({.kind = MeshShapeKind::Plane, .size = {sizeX, 1.0f, sizeZ}});
}

bool MeshShapes::KindFromName(std::string_view name, MeshShapeKind& out) {
  static constexpr std::pair<std::string_view, MeshShapeKind> kNames[] = {
      {"box", MeshShapeKind::Box},           {"wedge", MeshShapeKind::Wedge},
      {"cylinder", MeshShapeKind::Cylinder}, {"quarterPipe", MeshShapeKind::QuarterPipe},
      {"loopRing", MeshShapeKind::LoopRing}, {"sphere", MeshShapeKind::Sphere},
      {"plane", MeshShapeKind::Plane}};
  for (const auto& [text, kind] : kNames) {
    if (text == name) {
      out = kind;
      return true;
    }
  }
  return false;
}

}  // namespace gv
