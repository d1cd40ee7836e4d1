#include <gtest/gtest.h>

#include "core/graphics/MeshBuilder.h"
#include "core/graphics/MeshShape.h"
#include "core/log/DevLog.h"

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
      {"quarter pipe",
       {.kind = K::QuarterPipe, .size = {3, 4, 10}, .thickness = 0.5f, .segments = 16},
       false,
       {3.5f, 4, 10}},
      {"mirrored quarter pipe",
       {.kind = K::QuarterPipe, .size = {3, 4, 10}, .thickness = 0.5f, .segments = 16, .mirrored = true},
       false,
       {3.5f, 4, 10}},
      {"loop ring",
       {.kind = K::LoopRing, .size = {4, 1, 1}, .radius = 5, .thickness = 0.5f, .segments = 24},
       false,
       {4, 11, 11}},
  };
}

TEST(MeshShapes, FacesWindAroundTheirNormalsAndBoundsMatchTheSize) {
  for (const ShapeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const auto mesh = MeshShapes::Build(c.shape);
    ASSERT_GT(mesh->TriangleCount(), 0u);
    const auto& v = mesh->Vertices();
    const auto& idx = mesh->Indices();
    for (size_t i = 0; i < idx.size(); i += 3) {
      const MeshVertex &a = v[idx[i]], &b = v[idx[i + 1]], &cc = v[idx[i + 2]];
      const Vec3 winding = (b.position - a.position).Cross(cc.position - a.position);
      EXPECT_GT(winding.Dot(a.normal), 0.0f) << "triangle " << i / 3 << " winds against its normal";
      EXPECT_NEAR(a.normal.Length(), 1.0f, 1e-4f);
      if (c.convex) {
        const Vec3 faceCentre = (a.position + b.position + cc.position) / 3.0f;
        EXPECT_GT((faceCentre - c.inside).Dot(a.normal), 0.0f) << "triangle " << i / 3 << " faces inward";
      }
    }
    const Vec3 size = mesh->LocalBounds().Size();
    EXPECT_NEAR(size.x, c.boundsSize.x, 1e-3f);
    EXPECT_NEAR(size.y, c.boundsSize.y, 1e-3f);
    EXPECT_NEAR(size.z, c.boundsSize.z, 1e-3f);
  }
}

TEST(MeshShapes, QuarterPipeRisesFromItsFootTowardItsSide) {
  // The riding surface starts flat at the foot (local x = 0) and ends vertical at x = width.
  for (const bool mirrored : {false, true}) {
    const auto mesh = MeshShapes::Build({.kind = MeshShapeKind::QuarterPipe, .size = {3, 4, 10}, .mirrored = mirrored});
    const float side = mirrored ? -1.0f : 1.0f;
    bool footFacesUp = false, wallFacesCourse = false;
    for (const MeshVertex& v : mesh->Vertices()) {
      if (std::fabs(v.position.x) < 1e-4f && v.position.y < 1e-4f && v.normal.y > 0.9f) footFacesUp = true;
      if (std::fabs(v.position.x - 3 * side) < 1e-4f && v.position.y > 3.0f && v.normal.x * side < -0.9f) {
        wallFacesCourse = true;
      }
    }
    EXPECT_TRUE(footFacesUp) << "mirrored " << mirrored;
    EXPECT_TRUE(wallFacesCourse) << "mirrored " << mirrored;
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
