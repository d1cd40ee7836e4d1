/*
 * Checks the generated look of a course: curved meshes, built-in pattern images, and the names by
 * which template text reaches them. The mesh tests read vertices and bounds directly and need no
 * engine. The last test goes from installed names through JSON to components, then compares these
 * with what the look code returns when called from C++.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/engine/Engine.h"
#include "core/graphics/MeshRenderer.h"
#include "core/graphics/Projector.h"
#include "core/graphics/RegisterGraphicsComponents.h"
#include "course/look/BuiltinTextures.h"
#include "course/look/CourseLook.h"
#include "course/look/CourseShapes.h"
#include "course/look/RenderLayers.h"
#include "course/look/VisualStyle.h"
#include "tests/support/FailOnDevLogErrors.h"
#include "tests/support/MeshChecks.h"

namespace gv::testing {
namespace {

TEST(CourseShapes, FacesWindAroundTheirNormalsAndBoundsMatchTheSize) {
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored quarter pipe" : "quarter pipe");
    const auto pipe =
        CourseShapes::QuarterPipe({.size = {3, 4, 10}, .thickness = 0.5f, .segments = 16, .mirrored = mirrored});
    ExpectFacesWindAroundTheirNormals(*pipe);
    // Thickness is added to the width alone: 3 + 0.5 = 3.5, while height and length keep the
    // requested 4 and 10.
    ExpectBoundsSize(*pipe, {3.5f, 4, 10});
  }
  const auto ring = CourseShapes::LoopRing({.width = 4, .radius = 5, .thickness = 0.5f, .segments = 24});
  ExpectFacesWindAroundTheirNormals(*ring);
  // The shell lies outside the radius, so the ring measures 2 * (5 + 0.5) = 11 in height and
  // length.
  ExpectBoundsSize(*ring, {4, 11, 11});
}

TEST(CourseShapes, QuarterPipeRisesFromItsFootTowardItsSide) {
  // The riding surface starts flat at the foot (local x = 0) and ends vertical at x = width.
  for (const bool mirrored : {false, true}) {
    const auto mesh = CourseShapes::QuarterPipe({.size = {3, 4, 10}, .mirrored = mirrored});
    const float side = mirrored ? -1.0f : 1.0f;
    bool footFacesUp = false, wallFacesCourse = false;
    for (const MeshVertex& v : mesh->Vertices()) {
      if (std::fabs(v.position.x) < 1e-4f && v.position.y < 1e-4f && v.normal.y > 0.9f) footFacesUp = true;
      // The riding side of the wall has a normal pointing back toward the foot, against the side
      // it rises on. The sign lets one condition serve both shapes.
      if (std::fabs(v.position.x - 3 * side) < 1e-4f && v.position.y > 3.0f && v.normal.x * side < -0.9f) {
        wallFacesCourse = true;
      }
    }
    EXPECT_TRUE(footFacesUp) << "mirrored " << mirrored;
    EXPECT_TRUE(wallFacesCourse) << "mirrored " << mirrored;
  }
}

TEST(BuiltinTextures, EveryPatternHasDetailAndUnknownNamesAreRefused) {
  for (const char* name :
       {"hazard_stripes", "deck", "grid", "checker", "soft_circle", "spark", "shadow_blob", "aim_ring"}) {
    SCOPED_TRACE(name);
    Image image;
    ASSERT_TRUE(BuiltinTextures::Generate(name, image));
    ASSERT_FALSE(image.Empty());
    float lo = 1, hi = 0;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        const Color c = image.GetPixel(x, y);
        // Red is weighted by alpha, so a pattern of one colour that only fades in opacity still
        // shows a spread.
        const float v = c.r * c.a;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    }
    EXPECT_GT(hi - lo, 0.15f) << "a flat pattern shows nothing";
  }
  Image image;
  EXPECT_FALSE(BuiltinTextures::Generate("plaid", image));
}

TEST(CourseLook, ContentNamesTheGamesStylesLayersAndShapes) {
  CourseLook::Install();
  Engine engine;
  RegisterGraphicsComponents(engine.Registry());
  // Watches from before the template is parsed, so an error logged while its names are read fails
  // the test.
  const FailOnDevLogErrors noErrors;
  const Node* root = engine.Templates().AddFromText("test/look", R"({"name": "Pipe", "components": [
      {"type": "MeshRenderer", "shape": "quarterPipe", "size": [3, 4, 10], "thickness": 0.5, "mirrored": true,
       "layer": "hazard", "material": {"style": "rail"}},
      {"type": "Projector", "style": "shadow", "receiverMask": ["default", "hazard"]}]})");
  ASSERT_NE(root, nullptr);
  const MeshRenderer& pipe = *root->GetComponent<MeshRenderer>();
  // Compares the handles and not the geometry, so equal parameters have to give back the same
  // mesh. Segments stay at the default in both requests.
  EXPECT_EQ(pipe.mesh, CourseShapes::QuarterPipe({.size = {3, 4, 10}, .thickness = 0.5f, .mirrored = true}));
  EXPECT_EQ(pipe.layer, layers::kHazard);
  EXPECT_EQ(pipe.material.reflectivity, VisualStyle::For(VisualStyle::Role::Rail).reflectivity);
  const Projector& shadow = *root->GetComponent<Projector>();
  EXPECT_EQ(shadow.texture, VisualStyle::For(VisualStyle::Role::Shadow).texture);
  EXPECT_EQ(shadow.receiverMask, layers::Bit(layers::kDefault) | layers::Bit(layers::kHazard));
}

}  // namespace
}  // namespace gv::testing
