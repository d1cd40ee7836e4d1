/*
 * Projects known points and a box through the camera's matrices and checks where they land on
 * screen. The camera stands at (0, 2, -10) without rotation and looks along +z, with +x to the
 * right and +y up. The tests cover direction and depth order in both projection modes, the winding
 * the renderer's culling depends on, and finite results from unusable settings.
 */
#include <gtest/gtest.h>

#include "core/engine/Engine.h"
#include "core/graphics/Camera.h"
#include "core/graphics/MeshShape.h"
#include "core/scene/Node.h"

namespace gv {
namespace {

struct Ndc {
  float x, y, z;
};

// Multiplies the matrix by the column (p, 1) and divides by w. The point must not lie in the
// camera's plane, where a perspective w is 0; behind the camera w is negative and the picture
// comes out mirrored.
Ndc Project(const Mat4& viewProjection, const Vec3& p) {
  float clip[4];
  for (int row = 0; row < 4; ++row) {
    clip[row] = viewProjection.At(row, 0) * p.x + viewProjection.At(row, 1) * p.y + viewProjection.At(row, 2) * p.z +
                viewProjection.At(row, 3);
  }
  return {clip[0] / clip[3], clip[1] / clip[3], clip[2] / clip[3]};
}

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    Node& node = engine_.GetScene().CreateNode("Camera");
    node.SetLocalPosition({0, 2, -10});
    camera_ = &node.AddComponent<Camera>();
  }
  // The view matrix stands on the right so that it is applied to the point first.
  Mat4 ViewProjection(float aspect = 0.5f) const { return camera_->ProjectionMatrix(aspect) * camera_->ViewMatrix(); }
  Engine engine_;
  Camera* camera_ = nullptr;
};

TEST_F(CameraTest, LooksAlongItsForwardWithRightAndUpOnScreen) {
  for (bool orthographic : {false, true}) {
    camera_->orthographic = orthographic;
    const Mat4 vp = ViewProjection();
    // The point lies 20 units straight ahead at the camera's own height, so it must land in the
    // centre, with its depth inside OpenGL's range of -1 to 1.
    const Ndc centre = Project(vp, {0, 2, 10});
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    EXPECT_GT(centre.z, -1.0f);
    EXPECT_LT(centre.z, 1.0f);
    EXPECT_GT(Project(vp, {1, 2, 10}).x, 0.0f);
    EXPECT_GT(Project(vp, {0, 3, 10}).y, 0.0f);
    EXPECT_LT(Project(vp, {0, 2, 5}).z, Project(vp, {0, 2, 50}).z) << "nearer is smaller depth";
  }
}

TEST_F(CameraTest, FacesTowardTheCameraWindClockwiseOnScreen) {
  // The renderer culls with glFrontFace(GL_CW): a face turned to the camera must come out
  // clockwise after projection, a face turned away counter-clockwise.
  camera_->GetNode().SetLocalEulerAngles({20, 10, 0});
  const Mat4 vp = ViewProjection();
  const auto mesh = MeshShapes::Box({2, 2, 2});
  const Vec3 boxCentre{0, 0, 20};
  const Vec3 eye = camera_->WorldPosition();
  int toward = 0, away = 0;
  const auto& v = mesh->Vertices();
  const auto& idx = mesh->Indices();
  for (size_t i = 0; i < idx.size(); i += 3) {
    const Ndc a = Project(vp, v[idx[i]].position + boxCentre), b = Project(vp, v[idx[i + 1]].position + boxCentre),
              c = Project(vp, v[idx[i + 2]].position + boxCentre);
    // Twice the triangle's area, positive when counter-clockwise with y up: (0,0), (1,0), (0,1)
    // gives 1.
    const float signedArea = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // Positive when the eye is on the side the normal points to. The box is moved but not turned,
    // so its normals can be used as they are.
    const float facing = v[idx[i]].normal.Dot(eye - (v[idx[i]].position + boxCentre));
    // A face seen edge-on projects to almost no area, and rounding could decide its sign.
    if (std::fabs(facing) < 1e-3f) continue;
    if (facing > 0) {
      EXPECT_LT(signedArea, 0.0f);
      ++toward;
    } else {
      EXPECT_GT(signedArea, 0.0f);
      ++away;
    }
  }
  // Both counts must be above zero, or the loop may have checked nothing for that side.
  EXPECT_GT(toward, 0);
  EXPECT_GT(away, 0);
}

TEST_F(CameraTest, BadClipPlanesAndFieldOfViewStillGiveAUsableProjection) {
  camera_->nearClip = -1.0f;
  camera_->farClip = -5.0f;
  camera_->fieldOfView = 0.0f;
  // An aspect or field of view of zero would lead to a division by zero in the plain perspective
  // formula. Infinity and NaN both fail the finite check.
  const Mat4 projection = camera_->ProjectionMatrix(0.0f);
  for (float value : projection.m) EXPECT_TRUE(std::isfinite(value));
}

}  // namespace
}  // namespace gv
