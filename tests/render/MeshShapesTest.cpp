/*
 * Checks generated meshes by their geometry, not by listed vertices: which way faces wind, how
 * large the bounds are, how much area faces each direction. The basic shapes are checked first,
 * then the MeshBuilder operations that transform or slice them, and finally a mesh built from raw
 * indices. Shapes with equal descriptions are shared, so the builder tests read them as const
 * input and build new meshes from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "core/graphics/MeshBuilder.h"
#include "core/graphics/MeshShape.h"
#include "core/log/DevLog.h"
#include "tests/support/MeshChecks.h"

namespace gv {
namespace {

// One shape with what its mesh must satisfy. The inside point matters only when convex is set and
// is the origin unless a case gives its own.
struct ShapeCase {
  const char* name;
  MeshShape shape;
  bool convex;      ///< every face looks away from `inside`
  Vec3 boundsSize;  ///< expected size of the local bounds
  Vec3 inside{};    ///< a point inside a convex shape
};

std::vector<ShapeCase> Cases() {
  using K = MeshShapeKind;
  // The wedge names an inside point a quarter of its height below the origin and a quarter of its
  // length along z. A cylinder's height runs along its axis with the diameter across it, so height
  // 2 on x gives 2 x 1 x 1. The plane ignores its y size and is flat; having no inside, it is not
  // marked convex.
  return {
      {"box", {.kind = K::Box, .size = {2, 1, 4}}, true, {2, 1, 4}},
      {"wedge", {.kind = K::Wedge, .size = {3, 1.5f, 5}}, true, {3, 1.5f, 5}, {0, -0.375f, 1.25f}},
      {"cylinder along z",
       {.kind = K::Cylinder, .radius = 0.5f, .height = 6, .segments = 12, .axis = 2},
       true,
       {1, 1, 6}},
      {"cylinder along x",
       {.kind = K::Cylinder, .radius = 0.5f, .height = 2, .segments = 8, .axis = 0},
       true,
       {2, 1, 1}},
      {"sphere", {.kind = K::Sphere, .radius = 1, .segments = 16}, true, {2, 2, 2}},
      {"plane", {.kind = K::Plane, .size = {4, 1, 6}}, false, {4, 0, 6}},
  };
}

TEST(MeshShapes, FacesWindAroundTheirNormalsAndBoundsMatchTheSize) {
  for (const ShapeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const auto mesh = MeshShapes::Build(c.shape);
    // Without an inside point only the agreement of winding and normals can be checked, not
    // whether faces look outwards.
    testing::ExpectFacesWindAroundTheirNormals(*mesh, c.convex ? std::optional<Vec3>(c.inside) : std::nullopt);
    testing::ExpectBoundsSize(*mesh, c.boundsSize);
  }
}

TEST(MeshShapes, EqualDescriptionsShareOneMesh) {
  const auto a = MeshShapes::Box({1, 2, 3});
  EXPECT_EQ(a, MeshShapes::Box({1, 2, 3}));
  // Changing one dimension or just the kind must produce a different mesh, even when the other
  // values match.
  EXPECT_NE(a->Id(), MeshShapes::Box({1, 2, 4})->Id());
  EXPECT_NE(a->Id(), MeshShapes::Wedge({1, 2, 3})->Id());
}

TEST(MeshShapes, BadParametersAreLoggedAndReplaced) {
  DevLog::Clear();
  const auto mesh = MeshShapes::Build({.kind = MeshShapeKind::Cylinder, .radius = -1, .height = 0, .axis = 7});
  EXPECT_TRUE(DevLog::Contains("radius must be above zero"));
  EXPECT_TRUE(DevLog::Contains("axis must be 0, 1 or 2"));
  EXPECT_NEAR(mesh->LocalBounds().Size().y, 1.0f, 1e-4f);  // default height along the default y axis
}

TEST(MeshBuilder, AppendKeepsFacesOutwardUnderAMirroringScale) {
  MeshBuilder builder;
  // One negative factor makes the scale a mirror, with determinant -1 * 2 * 1 = -2. That reverses
  // the winding of every triangle unless the builder swaps it back.
  builder.Append(*MeshShapes::Box({1, 1, 1}), {2, 0, 0}, Quat::Euler(0, 30, 0), {-1, 2, 1});
  const auto mesh = builder.Build();
  const Vec3 centre = mesh->LocalBounds().center;
  const auto& v = mesh->Vertices();
  const auto& idx = mesh->Indices();
  for (size_t i = 0; i < idx.size(); i += 3) {
    // For a convex body the vector from its centre to a face points outwards, so it can judge both
    // the winding and the stored normal.
    const Vec3 faceCentre = (v[idx[i]].position + v[idx[i + 1]].position + v[idx[i + 2]].position) / 3.0f;
    const Vec3 winding =
        (v[idx[i + 1]].position - v[idx[i]].position).Cross(v[idx[i + 2]].position - v[idx[i]].position);
    EXPECT_GT(winding.Dot(faceCentre - centre), 0.0f);
    EXPECT_GT(v[idx[i]].normal.Dot(faceCentre - centre), 0.0f);
  }
}

/// Area of every face, summed by the direction it faces (rounded, so faces of one plane add up).
std::map<std::tuple<int, int, int>, float> AreaByFacing(const Mesh& mesh) {
  std::map<std::tuple<int, int, int>, float> areas;
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  for (size_t i = 0; i < idx.size(); i += 3) {
    // Rounding to hundredths merges normals that differ only by float noise: (0, 0, 1) becomes the
    // key (0, 0, 100).
    const Vec3 n = v[idx[i]].normal * 100.0f;
    const auto key = std::make_tuple(static_cast<int>(std::lround(n.x)), static_cast<int>(std::lround(n.y)),
                                     static_cast<int>(std::lround(n.z)));
    const Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    // Half the length of the cross product of two edges is the triangle's area.
    areas[key] += (b - a).Cross(c - a).Length() * 0.5f;
  }
  return areas;
}

TEST(MeshBuilder, AppendSlicedCutsFacesIntoStripsBetweenTheCutsAndKeepsTheirSurface) {
  struct Case {
    const char* name;
    std::shared_ptr<const Mesh> mesh;
    Vec3 along;
    // Cuts lie where dot(along, position) + origin is a multiple of the spacing. For the slab, z =
    // -94.5 gives -132, which is -22 * 6, so a cut falls there.
    float origin, spacing;
  } cases[] = {
      {"a long slab along its length", MeshShapes::Box({30, 1, 200}), {0, 0, 1}, -37.5f, 6.0f},
      {"a ramp cut slantwise", MeshShapes::Wedge({4, 2, 9}), {0.6f, 0, 0.8f}, 0.25f, 1.5f},
      {"a rail cut along its axis", MeshShapes::Cylinder(0.2f, 12.0f, 2, 8), {0, 0, 1}, 3.0f, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshBuilder builder;
    builder.AppendSliced(*c.mesh, c.along, c.origin, c.spacing);
    const auto sliced = builder.Build();
    EXPECT_GT(sliced->TriangleCount(), c.mesh->TriangleCount());
    testing::ExpectFacesWindAroundTheirNormals(*sliced);
    testing::ExpectBoundsSize(*sliced, c.mesh->LocalBounds().Size());
    // No face crosses a cut, and together the strips cover exactly what the faces covered.
    const auto& v = sliced->Vertices();
    const auto& idx = sliced->Indices();
    for (size_t i = 0; i < idx.size(); i += 3) {
      float lo = 1e9f, hi = -1e9f;
      for (size_t k = 0; k < 3; ++k) {
        const float s = c.along.Dot(v[idx[i + k]].position) + c.origin;
        lo = std::min(lo, s), hi = std::max(hi, s);
      }
      // The tolerance lets a triangle touch a cut without counting as crossing it. With spacing 6,
      // a span from 0 to 6 gives floor(0.9999) = 0 and floor(0.0001) = 0 and passes; a span from 0
      // to 7 gives 1 against 0 and fails.
      EXPECT_LE(std::floor(hi / c.spacing - 1e-4f), std::floor(lo / c.spacing + 1e-4f)) << "triangle " << i / 3;
    }
    const auto before = AreaByFacing(*c.mesh), after = AreaByFacing(*sliced);
    // Slicing must not add or lose a facing. This stops the test on a different count, before at()
    // looks up each facing and would throw on a missing one.
    ASSERT_EQ(before.size(), after.size());
    // The tolerance is relative, 0.01 percent of the area, because the slab's faces are far larger
    // than the rail's.
    for (const auto& [facing, area] : before) EXPECT_NEAR(after.at(facing), area, area * 1e-4f);
  }
  MeshBuilder uncut;
  // A spacing of zero means no cuts: the mesh is appended with its triangles as they are.
  uncut.AppendSliced(*MeshShapes::Box({1, 1, 50}), {0, 0, 1}, 0.0f, 0.0f);
  EXPECT_EQ(uncut.Build()->TriangleCount(), MeshShapes::Box({1, 1, 50})->TriangleCount());
}

TEST(Mesh, TrianglesWithMissingCornersAreDropped) {
  DevLog::Clear();
  MeshVertex a, b, c;
  b.position = {1, 0, 0};
  c.position = {0, 1, 0};
  // Index 9 points past the three vertices. Only the second triangle is lost; the first stays
  // usable.
  const Mesh mesh({a, b, c}, {0, 1, 2, 0, 1, 9});
  EXPECT_EQ(mesh.TriangleCount(), 1u);
  EXPECT_TRUE(DevLog::Contains("dropped 1 triangles"));
}

}  // namespace
}  // namespace gv
