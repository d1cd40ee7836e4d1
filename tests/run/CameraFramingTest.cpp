// The run camera as authored on the main scene and in the scene-look tuning, checked against the
// picture a phone shows: the rider on screen wherever it rides, big enough to read its tricks, and
// the course ahead in view early enough to react at top speed.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/graphics/Camera.h"
#include "core/graphics/CurvedWorld.h"
#include "core/graphics/MeshRenderer.h"
#include "tests/run/RunFixture.h"

namespace gv::test {
namespace {

/// Portrait screens from a 16:9 phone to a 21:9 one, as width / height.
constexpr float kAspects[] = {9.0f / 16.0f, 9.0f / 18.0f, 9.0f / 19.5f, 9.0f / 21.0f};
/// The farthest the skater's body gets from the middle: the walls are ridden at 14.35, and the
/// quarter pipes of the wide tiles throw it out to about 18.6.
constexpr float kFarthestReach = 19.0f;
/// A grab or a lean moves limbs out this much further than the standing pose.
constexpr float kPoseMargin = 0.3f;

/// A rectangle in normalised device coordinates (-1 ... 1 across and up the picture).
struct ScreenBox {
  float left = std::numeric_limits<float>::max(), right = -std::numeric_limits<float>::max();
  float bottom = std::numeric_limits<float>::max(), top = -std::numeric_limits<float>::max();
  float nearest = std::numeric_limits<float>::max();  ///< distance ahead of the camera, units

  void Add(const Vec3& ndcAndDepth) {
    left = std::min(left, ndcAndDepth.x), right = std::max(right, ndcAndDepth.x);
    bottom = std::min(bottom, ndcAndDepth.y), top = std::max(top, ndcAndDepth.y);
    nearest = std::min(nearest, ndcAndDepth.z);
  }
  /// On the picture, and not cut by the camera's near plane.
  bool Inside(float nearClip) const {
    return left >= -1.0f && right <= 1.0f && bottom >= -1.0f && top <= 1.0f && nearest > nearClip;
  }
  float HeightShare() const { return (top - bottom) * 0.5f; }
  bool Overlaps(const ScreenBox& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

class CameraFramingTest : public RunFixture {
 protected:
  explicit CameraFramingTest(bool shippedCourse = false) {
    if (shippedCourse) StartEngine(7, "");
    Load();
    // Riding, so the start's close-up can be played to its end; the scene look and the curve's
    // shading globals are applied on the way.
    StartRunning();
    camera = run->Camera().nodes.gameplayCamera.Get()->GetComponent<Camera>();
  }

  /// The skater standing at x on the floor, the camera placed on it as after a reset, the pivot
  /// turned by `yaw` degrees; with `intro` the start's close-up offset is in place.
  void PlaceSkater(float x, float yaw = 0.0f, bool intro = false) {
    skater->ResetPosition({x, 0.05f, 0.0f});
    CameraRig& rig = run->Camera();
    rig.JumpToSkater(*skater);
    rig.Pivot()->SetLocalRotation(Quat::Euler(0.0f, yaw, 0.0f));
    rig.RestartIntro();
    // A long step while riding plays the close-up to its end; none leaves it at its start.
    rig.FollowSkater(intro ? 0.0f : 100.0f, *skater);
  }

  /// Where a bent world point lands on the picture (x and y), and how far ahead of the camera it is.
  Vec3 Project(const Vec3& world, float aspect) const {
    const Vec3 view = camera->ViewMatrix().TransformPoint(CurvedWorld::FromGlobals().Bend(world));
    const Mat4 projection = camera->ProjectionMatrix(aspect);
    const float w = -view.z;
    return {projection.At(0, 0) * view.x / w, projection.At(1, 1) * view.y / w, w};
  }

  /// Every corner of a skater's drawn parts (character and board) on the picture, each widened by
  /// `margin` units across and up.
  ScreenBox SkaterOnScreen(const Node& skaterNode, float aspect, float margin = kPoseMargin) const {
    ScreenBox box;
    for (const MeshRenderer* r : skaterNode.FindChild("Art")->GetComponentsInChildren<MeshRenderer>()) {
      if (r->mesh == nullptr) continue;
      const Mat4 toWorld = r->GetNode().LocalToWorld();
      for (const MeshVertex& v : r->mesh->Vertices()) {
        const Vec3 p = toWorld.TransformPoint(v.position);
        for (const Vec3 d : {Vec3{-margin, 0, 0}, Vec3{margin, 0, 0}, Vec3{0, margin, 0}}) {
          box.Add(Project(p + d, aspect));
        }
      }
    }
    return box;
  }
  ScreenBox RiderOnScreen(float aspect, float margin = kPoseMargin) const {
    return SkaterOnScreen(skater->GetNode(), aspect, margin);
  }

  const Camera* camera = nullptr;
};

TEST_F(CameraFramingTest, TheRiderStaysWhollyOnScreenWhereverItRidesOnEveryPhoneShape) {
  const float turn = Constants().player.maxSteeringMagnitude * Constants().scene.gameplayCameraTurnFactor;
  for (const float aspect : kAspects) {
    for (float x = -kFarthestReach; x <= kFarthestReach; x += 1.0f) {
      for (const float yaw : {-turn, 0.0f, turn}) {
        PlaceSkater(x, yaw);
        const ScreenBox box = RiderOnScreen(aspect);
        EXPECT_TRUE(box.Inside(camera->nearClip))
            << "aspect " << aspect << ", x " << x << ", yaw " << yaw << ": rider spans " << box.left << " ... "
            << box.right << " across, " << box.bottom << " ... " << box.top << " up, " << box.nearest << " ahead";
      }
    }
    PlaceSkater(0.0f, 0.0f, true);
    EXPECT_TRUE(RiderOnScreen(aspect).Inside(camera->nearClip))
        << "aspect " << aspect << ": the start's close-up cuts the rider";
  }
}

TEST_F(CameraFramingTest, TheRiderFillsAboutASixthOfTheScreenInItsLowerHalf) {
  for (const float aspect : kAspects) {
    PlaceSkater(0.0f);
    const ScreenBox box = RiderOnScreen(aspect, 0.0f);
    EXPECT_GT(box.HeightShare(), 0.13f) << "aspect " << aspect;
    EXPECT_LT(box.HeightShare(), 0.18f) << "aspect " << aspect;
    // Low in the picture, clear of the buttons along the bottom edge: the course ahead gets the rest.
    EXPECT_GT(box.bottom, -0.75f) << "aspect " << aspect;
    EXPECT_LT(box.top, 0.0f) << "aspect " << aspect;
  }
}

TEST_F(CameraFramingTest, AnObstacleASecondAheadAtTopSpeedIsInViewAboveTheRider) {
  const float ahead = Constants().player.maxSpeed * 1.0f;
  constexpr float kBelowTheScore = 0.7f;  // the top sixth of the picture holds the score and the meters
  for (const float aspect : kAspects) {
    for (const float x : {-kFarthestReach, 0.0f, 14.35f}) {
      PlaceSkater(x);
      const float top = RiderOnScreen(aspect).top;
      // A knee-high block on the floor anywhere across the course, a second's ride ahead.
      for (float blockX = -14.0f; blockX <= 14.0f; blockX += 2.0f) {
        const Vec3 foot = Project({blockX, 0.0f, ahead}, aspect);
        const Vec3 head = Project({blockX, 1.0f, ahead}, aspect);
        EXPECT_GT(foot.y, top) << "aspect " << aspect << ", skater x " << x << ", block x " << blockX;
        EXPECT_LT(head.y, kBelowTheScore) << "aspect " << aspect << ", skater x " << x << ", block x " << blockX;
      }
      // The lane the rider is in must be on screen at least.
      const Vec3 lane = Project({std::clamp(x, -14.0f, 14.0f), 0.5f, ahead}, aspect);
      EXPECT_LE(std::fabs(lane.x), 1.0f) << "aspect " << aspect << ", skater x " << x;
    }
  }
}

/// The course as shipped, with its own start and revive tiles and the rivals they place.
class RivalFramingTest : public CameraFramingTest {
 protected:
  RivalFramingTest() : CameraFramingTest(true) {}

  /// Rides `seconds` weaving from wall to wall; fails where a rival covers the rider on screen: drawn
  /// over it, or so close behind it that the two read as one.
  void RideAndExpectTheRiderUncovered(float seconds, const char* when) {
    constexpr float kReadsAsOne = 6.0f;  // units along the course
    for (int step = 0; step < static_cast<int>(seconds * 60.0f); ++step) {
      run->UpdateHorizontalInputNormalized(step % 150 < 75 ? 1.0f : -1.0f);
      Steps(1);
      if (skater->HasLost()) return;
      for (const NodeRef& rival : run->Spawner().RivalNodes()) {
        const Node* node = rival.Get();
        if (node == nullptr || node->WorldPosition().z - skater->Position().z >= kReadsAsOne) continue;
        const ScreenBox box = SkaterOnScreen(*node, kAspects[0], 0.0f);
        if (box.nearest > camera->nearClip) {  // behind the camera it is not drawn
          EXPECT_FALSE(box.Overlaps(RiderOnScreen(kAspects[0])))
              << when << ", " << static_cast<float>(step) / 60.0f << " s in, rival at x " << node->WorldPosition().x
              << " z " << node->WorldPosition().z << ", rider at x " << skater->Position().x;
        }
      }
    }
  }
};

TEST_F(RivalFramingTest, RivalsPlacedAtTheStartOrAfterAReviveNeverCoverTheRider) {
  for (const uint64_t seed : {1u, 2u, 3u, 4u}) {
    StartEngine(seed, "");
    Load();
    camera = run->Camera().nodes.gameplayCamera.Get()->GetComponent<Camera>();
    run->StartGame();
    ASSERT_FALSE(run->Spawner().RivalNodes().empty()) << "the start tile places rivals";
    RideAndExpectTheRiderUncovered(8.0f, "start");
    // The rider gets up at the speed it crashed at while the rivals push off from standing: they
    // are reeled in sooner than at the start.
    run->ReviveGame();
    RideAndExpectTheRiderUncovered(4.0f, "revive");
  }
}

}  // namespace
}  // namespace gv::test
