#include <gtest/gtest.h>

#include "core/graphics/MeshBuilder.h"
#include "core/graphics/MeshShape.h"
#include "core/log/DevLog.h"
#include "tests/support/MeshChecks.h"

namespace gv {
namespace {

struct ShapeCase {
  const char* name;
  MeshShape shape;
  bool convex;      ///< every face looks away from `inside`
  Vec3 boundsSize;  ///< expected size of the local bounds
  Vec3 inside{};    ///< a point inside a convex shape
};

std::vector<ShapeCase> Cases() {
  using K = MeshShapeKind;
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
    testing::ExpectFacesWindAroundTheirNormals(*mesh, c.convex ? std::optional<Vec3>(c.inside) : std::nullopt);
    testing::ExpectBoundsSize(*mesh, c.boundsSize);
  }
}

TEST(MeshShapes, EqualDescriptionsShareOneMesh) {
  const auto a = MeshShapes::Box({1, 2, 3});
  EXPECT_EQ(a, MeshShapes::Box({1, 2, 3}));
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
  builder.Append(*MeshShapes::Box({1, 1, 1}), {2, 0, 0}, Quat::Euler(0, 30, 0), {-1, 2, 1});
  const auto mesh = builder.Build();
  const Vec3 centre = mesh->LocalBounds().center;
  const auto& v = mesh->Vertices();
  const auto& idx = mesh->Indices();
  for (size_t i = 0; i < idx.size(); i += 3) {
    const Vec3 faceCentre = (v[idx[i]].position + v[idx[i + 1]].position + v[idx[i + 2]].position) / 3.0f;
    const Vec3 winding =
        (v[idx[i + 1]].position - v[idx[i]].position).Cross(v[idx[i + 2]].position - v[idx[i]].position);
    EXPECT_GT(winding.Dot(faceCentre - centre), 0.0f);
    EXPECT_GT(v[idx[i]].normal.Dot(faceCentre - centre), 0.0f);
  }
}

TEST(Mesh, TrianglesWithMissingCornersAreDropped) {
  DevLog::Clear();
  MeshVertex a, b, c;
  b.position = {1, 0, 0};
  c.position = {0, 1, 0};
  const Mesh mesh({a, b, c}, {0, 1, 2, 0, 1, 9});
  EXPECT_EQ(mesh.TriangleCount(), 1u);
  EXPECT_TRUE(DevLog::Contains("dropped 1 triangles"));
}

}  // namespace
}  // namespace gv
