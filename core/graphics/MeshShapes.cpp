/*
 * Turns shape descriptions into shared triangle meshes centred on the origin. Get searches a cache
 * by description; on a miss it calls Build, which repairs the parameters, runs the Add function
 * for the kind and lets the MeshBuilder produce the mesh. The named helpers fill in a description
 * and go through Get. The Add functions must list corners counter-clockwise seen from outside,
 * because MeshBuilder takes each face's normal from that order.
 */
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

// The uv are the centred coordinates themselves, so (0, 0) falls in the middle of each face: a box
// 4 long in z runs from -2 to 2 along that side.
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
  // The ramp's v follows its real length, so the texture is not stretched: height 3 and depth 4
  // give 5. It counts from 0 at the low front edge. There is no front face, since the ramp meets
  // the floor there.
  const float slope = std::sqrt(size.y * size.y + size.z * size.z);
  b.AddQuad({x0, y0, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y0, z0}, UV(x0, 0), UV(x0, slope), UV(x1, slope), UV(x1, 0));
  b.AddQuad({x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, UV(x1, y0), UV(x1, y1), UV(x0, y1), UV(x0, y0));
  b.AddQuad({x0, y0, z1}, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, UV(x0, z1), UV(x0, z0), UV(x1, z0), UV(x1, z1));
  b.AddTriangle({x1, y0, z0}, {x1, y1, z1}, {x1, y0, z1}, UV(z0, y0), UV(z1, y1), UV(z1, y0));
  b.AddTriangle({x0, y0, z1}, {x0, y1, z1}, {x0, y0, z0}, UV(z1, y0), UV(z1, y1), UV(z0, y0));
}

/// Maps a shape built along +y onto the wanted axis with a proper rotation (keeps the winding).
Vec3 OntoAxis(const Vec3& p, int axis) {
  // The minus sign makes this a turn: +y goes to +x and +x to -y. Merely swapping x and y would
  // mirror the shape and turn its faces inward.
  if (axis == 0) return {p.y, -p.x, p.z};
  if (axis == 2) return {p.x, -p.z, p.y};
  return p;
}

void AddCylinder(MeshBuilder& b, float radius, float height, int axis, int segments) {
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  const float circumference = static_cast<float>(trig::kTwoPi) * radius;
  // Points lie at height 0; `at` below sets the real height and then turns the point onto the
  // axis.
  auto ring = [&](int i) {
    const double a = trig::kTwoPi * i / segments;
    return Vec3{radius * static_cast<float>(trig::Cos(a)), 0.0f, radius * static_cast<float>(trig::Sin(a))};
  };
  for (int i = 0; i < segments; ++i) {
    // i + 1 reaches `segments` without wrapping to 0, so on the last facet u ends at the full
    // circumference instead of running backwards across the texture.
    const Vec3 p = ring(i), q = ring(i + 1);
    const float u0 = circumference * static_cast<float>(i) / segments;
    const float u1 = circumference * static_cast<float>(i + 1) / segments;
    const auto at = [&](const Vec3& v, float y) { return OntoAxis({v.x, y, v.z}, axis); };
    b.AddQuad(at(p, y1), at(q, y1), at(q, y0), at(p, y0), UV(u0, y1), UV(u1, y1), UV(u1, y0), UV(u0, y0));
    // Each step also adds one slice of both end caps. The bottom slice lists p before q, the
    // reverse of the top one, so that it faces down.
    b.AddTriangle(at({}, y1), at(q, y1), at(p, y1), UV(0, 0), UV(q.x, q.z), UV(p.x, p.z));
    b.AddTriangle(at({}, y0), at(p, y0), at(q, y0), UV(0, 0), UV(p.x, p.z), UV(q.x, q.z));
  }
}

void AddSphere(MeshBuilder& b, float radius, int segments) {
  // Half as many rings as segments gives patches equal angles both ways: 16 segments make 8 rings,
  // each step 22.5 degrees. With 3 segments the division gives 1, and a single ring would join
  // pole to pole with no area, hence the minimum of 2.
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
      // One uv unit per patch, so the texture repeats once on each patch whatever the radius.
      const Vec2 ua = UV(static_cast<float>(s), static_cast<float>(r)), ub = UV(static_cast<float>(s), r + 1.0f),
                 uc = UV(s + 1.0f, r + 1.0f), ud = UV(s + 1.0f, static_cast<float>(r));
      // Winding a, d, c, b points the faces outward (the azimuth turns clockwise seen from above).
      if (r == 0) {
        // At the top pole a and d are the same point, so one triangle covers the patch.
        b.AddTriangle(a, c, b2, ua, uc, ub);
      } else if (r == rings - 1) {
        // At the bottom pole b2 and c meet instead, so c is left out.
        b.AddTriangle(a, d, b2, ua, ud, ub);
      } else {
        b.AddQuad(a, d, c, b2, ua, ud, uc, ub);
      }
    }
  }
}

void AddPlane(MeshBuilder& b, float sizeX, float sizeZ) {
  const float x0 = -sizeX * 0.5f, x1 = sizeX * 0.5f, z0 = -sizeZ * 0.5f, z1 = sizeZ * 0.5f;
  // Only the upward face is made; seen from below, the plane needs a double-sided material.
  b.AddQuad({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, UV(x0, z0), UV(x0, z1), UV(x1, z1), UV(x1, z0));
}

// Every field is checked whatever the kind, so a bad size is logged even for a sphere, which does
// not use it.
MeshShape Sanitised(MeshShape shape) {
  shape.size = {MeshShapes::CheckedSize(shape.size.x, 1.0f, "size.x"),
                MeshShapes::CheckedSize(shape.size.y, 1.0f, "size.y"),
                MeshShapes::CheckedSize(shape.size.z, 1.0f, "size.z")};
  shape.radius = MeshShapes::CheckedSize(shape.radius, 0.5f, "radius");
  shape.height = MeshShapes::CheckedSize(shape.height, 1.0f, "height");
  shape.segments = MeshShapes::CheckedSegments(shape.segments);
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
    case MeshShapeKind::Sphere:
      AddSphere(b, shape.radius, shape.segments);
      break;
    case MeshShapeKind::Plane:
      AddPlane(b, shape.size.x, shape.size.z);
      break;
  }
  // A kind that matches no case leaves the builder empty and yields a mesh without triangles.
  return b.Build();
}

std::shared_ptr<const Mesh> MeshShapes::Get(const MeshShape& shape) {
  // Meshes are immutable, so one copy per description serves every drawer for the whole process.
  static std::map<MeshShape, std::shared_ptr<const Mesh>> cache;
  auto it = cache.find(shape);
  // The key is the description as given, before repair. Segments 2 and 3 therefore get separate
  // entries with equal geometry, and a shape with a zero size logs only on its first request.
  // Fields the kind ignores count as well, so leave them at their defaults to share a mesh. The
  // cache keeps its own reference, so a mesh outlives its drawers.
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
  // Designated initialisers must follow the order of the fields in MeshShape, which puts segments
  // before axis, unlike the parameters here.
  return Get({.kind = MeshShapeKind::Cylinder, .radius = radius, .height = height, .segments = segments, .axis = axis});
}
std::shared_ptr<const Mesh> MeshShapes::Sphere(float radius, int segments) {
  return Get({.kind = MeshShapeKind::Sphere, .radius = radius, .segments = segments});
}
std::shared_ptr<const Mesh> MeshShapes::Plane(float sizeX, float sizeZ) {
  // The unused y size is 1 so that it passes the size check without a log line.
  return Get({.kind = MeshShapeKind::Plane, .size = {sizeX, 1.0f, sizeZ}});
}

float MeshShapes::CheckedSize(float value, float fallback, std::string_view what) {
  // NaN fails this comparison too and takes the fallback, as does a value of exactly kMinSize.
  if (value > kMinSize) return value;
  DevLog::Error("mesh shape", std::string(what) + " must be above zero; using " + std::to_string(fallback));
  return fallback;
}

// Fewer than three facets could not enclose any area.
int MeshShapes::CheckedSegments(int segments) { return std::clamp(segments, 3, 128); }

// Names must match exactly, including case; `out` keeps its value when none does.
bool MeshShapes::KindFromName(std::string_view name, MeshShapeKind& out) {
  static constexpr std::pair<std::string_view, MeshShapeKind> kNames[] = {
      {"box", MeshShapeKind::Box},           {"wedge", MeshShapeKind::Wedge},
      {"cylinder", MeshShapeKind::Cylinder}, {"sphere", MeshShapeKind::Sphere}, {"plane", MeshShapeKind::Plane}};
  for (const auto& [text, kind] : kNames) {
    if (text == name) {
      out = kind;
      return true;
    }
  }
  return false;
}

}  // namespace gv
