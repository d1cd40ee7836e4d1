/*
 * Checks how hazards move, turn, push and freeze in response to the skater's position, speed and
 * state. The tests spawn hazards under a parent at z = 100, set the skater and run values, advance
 * the engine, and then read the hazard's local transform or, for collisions, the skater's
 * position. The values must be set before the step, because the hazards read them while it runs.
 * Distance-driven expectations follow from progress D, which falls as the skater moves towards
 * higher z; the others follow from elapsed time.
 */
#include <cmath>

#include "core/math/Trig.h"
#include "core/physics/BoxVolume.h"
#include "course/hazards/FallingWall.h"
#include "course/hazards/MovingObstacle.h"
#include "course/hazards/MovingObstacleRepeat.h"
#include "course/hazards/RotatingObstacle.h"
#include "course/hazards/SineMovingObstacle.h"
#include "tests/course/CourseTestFixture.h"

namespace gv::testing {
namespace {

class HazardTest : public CourseTest {
 protected:
  // Hazards reach the skater through run, so the pointer has to be in place before a test takes
  // its first step.
  HazardTest() { run.skater = &skater; }

  /// A hazard node "Hazard" under a parent at z = 100, carrying the given component entry and a
  /// 2 x 2 x 2 box.
  Node& Hazard(std::string_view component) {
    // The hazard is authored at its parent's origin, so its local position is purely the
    // displacement its component adds.
    const std::string json = std::string(R"({"name": "Anchor", "position": [0, 0, 100], "children": [
        {"name": "Hazard", "components": [{"type": "BoxVolume", "center": [0, 1, 0], "size": 2}, )") +
                             std::string(component) + "]}]}";
    return *Spawn("t/hazard", json).FindChild("Hazard");
  }
  /// Puts the skater at distance progress D = playerOffset + 100 - z.
  void SkaterAtProgress(float d, float playerOffset = 0.0f) { skater.position.z = playerOffset + 100.0f - d; }
};

TEST_F(HazardTest, MovingObstacleArrivesAtItsRestingPlace) {
  Node& stopping = Hazard(R"({"type": "MovingObstacle", "movementVector": [0.5, 0, 0], "stopOnArrival": true, "playerOffset": -20})");
  struct Case {
    float d;
    float expectedX;
  };
  // x is 0.5 * D, so D = 30 gives 15 and D = 4 gives 2. Past arrival, stopOnArrival holds the
  // hazard at its authored place, so D = -10 still gives 0.
  for (const Case& c : {Case{30, 15}, Case{4, 2}, Case{0, 0}, Case{-10, 0}}) {
    SkaterAtProgress(c.d, -20);
    FixedStep();
    EXPECT_FLOAT_EQ(stopping.LocalPosition().x, c.expectedX) << c.d;
  }
  Node& passing = Hazard(R"({"type": "MovingObstacle", "movementVector": [0.5, 0, 0]})");
  // Without stopOnArrival the same formula runs on past the resting place: -10 * 0.5 = -5.
  SkaterAtProgress(-10);
  FixedStep();
  EXPECT_FLOAT_EQ(passing.LocalPosition().x, -5.0f);
}

TEST_F(HazardTest, MovingObstacleFreezesOrGlidesOnWhenTheSkaterLoses) {
  Node& frozen = Hazard(R"({"type": "MovingObstacle", "movementVector": [1, 0, 0]})");
  Node& gliding = Hazard(R"({"type": "MovingObstacle", "movementVector": [1, 0, 0], "continueAfterPlayerStop": true})");
  SkaterAtProgress(20);
  FixedStep();
  // Two steps at different distances are needed before the loss, because the gliding obstacle
  // carries on at its last rate: 19.5 - 2 * 0.5 = 18.5.
  SkaterAtProgress(19.5f);
  FixedStep();  // both at x = 19.5, moving -0.5 per step
  skater.lost = true;
  FixedStep();
  FixedStep();
  EXPECT_FLOAT_EQ(frozen.LocalPosition().x, 19.5f);
  EXPECT_NEAR(gliding.LocalPosition().x, 18.5f, 1e-4f);
}

TEST_F(HazardTest, FallingWallTipsOverDuringFiveUnitsOfTravel) {
  Node& wall = Hazard(R"({"type": "FallingWall", "playerOffset": -30})");
  struct Case {
    float d;
    float degrees;
  };
  // The wall stands at 0 degrees until D = 0 and lies at 90 from D = -5 on; half-way, at -2.5, it
  // is at 45.
  for (const Case& c : {Case{10, 0}, Case{0, 0}, Case{-2.5f, 45}, Case{-5, 90}, Case{-40, 90}}) {
    SkaterAtProgress(c.d, -30);
    FixedStep();
    const Vec3 top = wall.LocalRotation().Rotate(Vec3::Up());
    EXPECT_NEAR(top.y, trig::Cosf(c.degrees * trig::kDegToRad), 1e-5f) << c.d;
    EXPECT_NEAR(top.z, trig::Sinf(c.degrees * trig::kDegToRad), 1e-5f) << "tips away from the skater";
  }
  skater.lost = true;
  // D = 0 would stand the wall upright again if it still followed the skater, so a z of 1 shows
  // that the earlier 90 degrees were kept.
  SkaterAtProgress(0, -30);
  FixedStep();
  EXPECT_NEAR(wall.LocalRotation().Rotate(Vec3::Up()).z, 1.0f, 1e-5f) << "keeps its angle after a crash";
}

TEST_F(HazardTest, MovingObstacleRepeatShuttlesAndRestsAtEachEnd) {
  Node& cart = Hazard(R"({"type": "MovingObstacleRepeat", "targetOffset": [6, 0, 0], "repeatInterval": 0.5, "delay": 0})");
  FixedStep();
  MovingObstacleRepeat& repeat = *cart.GetComponent<MovingObstacleRepeat>();
  // Set after the first step, so that whatever that step left in these fields is overwritten and
  // the shuttle starts from a known state.
  repeat.t = 0.0f;
  repeat.isReturning = true;
  float lastX = cart.LocalPosition().x;
  int reversals = 0;
  bool forward = true;
  for (int i = 0; i < 120; ++i) {
    FixedStep();
    const float x = cart.LocalPosition().x;
    EXPECT_GE(x, -1e-4f);
    EXPECT_LE(x, 6.0f + 1e-4f);
    // Steps without movement are ignored, so a rest at an end is not a reversal. Since forward
    // starts as true, a first movement towards lower x counts as one.
    if (x != lastX && (x > lastX) != forward) {
      forward = !forward;
      ++reversals;
    }
    lastX = x;
  }
  EXPECT_GE(reversals, 3) << "with no delay the cart turns straight back at each end";

  run.paused = true;
  const float heldX = cart.LocalPosition().x;
  const float heldT = repeat.t;
  for (int i = 0; i < 10; ++i) FixedStep();
  EXPECT_EQ(cart.LocalPosition().x, heldX);
  EXPECT_EQ(repeat.t, heldT);
}

TEST_F(HazardTest, SineObstacleFreezesWhileTheSkaterStandsStillOrIsSpent) {
  Node& sweeper = Hazard(R"({"type": "SineMovingObstacle", "magnitudeVector": [5, 0, 0], "speed": 2, "useCenter": true})");
  FixedStep();
  const float moving = sweeper.LocalPosition().x;
  FixedStep();
  // Proves that the sweeper moves under the starting values; without this, the frozen cases below
  // would pass for an obstacle that never moves.
  EXPECT_NE(sweeper.LocalPosition().x, moving);
  struct Case {
    float forward;
    float energy;
    bool paused;
  };
  // Each case has one reason to freeze: too little forward speed, no energy, or a paused run. The
  // held position is read again each time, so the cases do not depend on one another.
  for (const Case& c : {Case{1.9f, 1, false}, Case{30, 0, false}, Case{30, 1, true}}) {
    skater.targetVelocity.z = c.forward;
    skater.energy = c.energy;
    run.paused = c.paused;
    const float held = sweeper.LocalPosition().x;
    FixedStep();
    EXPECT_EQ(sweeper.LocalPosition().x, held);
  }
}

TEST_F(HazardTest, SineObstaclePushesTheSkaterOutUnlessTheOverlapWasThereBefore) {
  // The sweeper is distance-driven: at D = 0 it sits at +5 on x (cos 0).
  const char* entry = R"({"type": "SineMovingObstacle", "magnitudeVector": [5, 0, 0], "speed": 0.1, "distanceBased": true,
      "_c": "Hazard", "checkForPriorCollision": true, "optionalColliders": ["Hazard/Wing"]})";
  // Built by hand because Hazard() cannot give its node children, and the wing has to be a child
  // to travel with the sweeper.
  const std::string json = std::string(R"({"name": "Anchor", "position": [0, 0, 100], "children": [{"name": "Hazard",
      "components": [{"type": "BoxVolume", "center": [0, 1, 0], "size": 2}, )") + entry + R"(],
      "children": [{"name": "Wing", "components": [{"type": "BoxVolume", "center": [-3, 1, 0], "size": 2}]}]}]})";
  Spawn("t/sweeper", json);
  SkaterAtProgress(0);
  skater.position.x = 4.5f;  // overlaps the main box (4 ... 6) from the left
  // The previous bounds lie far from both boxes, so there is no prior overlap to excuse the main
  // box from pushing.
  skater.lastBounds = Bounds({100, 100, 100}, Vec3::One());
  FixedStep();
  EXPECT_FLOAT_EQ(skater.position.x, 4.0f - 0.6f) << "the skater's right face meets the box's left face";

  skater.position.x = 2.5f;  // inside the wing (1 ... 3), right of its centre
  // These bounds span 4.4 to 5.6 on x, touching the main box but not the wing. After the push to
  // 3.6 the skater reaches 4.2, inside the main box, which still must not push.
  skater.lastBounds = Bounds({5, 1.2f, 100}, {1.2f, 2.4f, 1.2f});  // it already overlapped the main box
  FixedStep();
  EXPECT_FLOAT_EQ(skater.position.x, 3.0f + 0.6f) << "only the wing pushes";
}

TEST_F(HazardTest, RotatingObstacleTurnsByDistanceOrScaledTime) {
  Node& gate = Hazard(R"({"type": "RotatingObstacle", "rotationVector": [0, 9, 0], "distanceBased": true,
      "stopOnArrival": true, "fixRotation": true, "rotationLength": 10})");
  struct Case {
    float d;
    float yaw;
  };
  // The turn takes place over the last 10 units at 9 degrees each: D = 5 gives (10 - 5) * 9 = 45.
  // It is 0 before that stretch and stays at 90 after arrival.
  for (const Case& c : {Case{20, 0}, Case{10, 0}, Case{5, 45}, Case{0, 90}, Case{-3, 90}}) {
    SkaterAtProgress(c.d);
    FixedStep();
    const Vec3 forward = gate.LocalRotation().Rotate(Vec3::Forward());
    EXPECT_NEAR(forward.x, trig::Sinf(c.yaw * trig::kDegToRad), 1e-5f) << c.d;
  }
  Node& windmill = Hazard(R"({"type": "RotatingObstacle", "rotationVector": [0, 0, 60]})");
  run.timeScale = 0.5f;
  // Without distanceBased the vector is in degrees per second: 60 * 0.5 * 1 s = 30 degrees about
  // z, which tips the up vector towards negative x.
  engine.RunFixedFrames(1.0);
  EXPECT_NEAR(windmill.LocalRotation().Rotate(Vec3::Up()).x, -trig::Sinf(30.0f * trig::kDegToRad), 1e-4f);
}

}  // namespace
}  // namespace gv::testing
