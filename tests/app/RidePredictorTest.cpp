/*
 * Checks the autoplay bot's forecast of a ride on small courses built from boxes. Each test lists
 * the boxes, makes a RidePredictor from them and asks it to ride a RidePlan from a RideStart, then
 * compares the outcome: crash or not, time survived, landing on a rail, reward. The skater travels
 * along z, steers along x and jumps along y, with the floor's top at 0. At 30 units a second,
 * times and distances convert directly, which is how the obstacles and jump delays below fit
 * together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/autoplay/RidePredictor.h"

namespace gv {
namespace {

/// A still box as the bot's sight reports it.
SeenVolume Box(SightKind kind, const Vec3& min, const Vec3& max) {
  SeenVolume volume;
  volume.kind = kind;
  volume.min = min;
  volume.max = max;
  // The middle of the top face; railX is likewise the middle across x, so the rail from -0.2 to
  // 0.2 below has its line at 0.
  volume.topPoint = {(min.x + max.x) * 0.5f, max.y, (min.z + max.z) * 0.5f};
  volume.railX = (min.x + max.x) * 0.5f;
  return volume;
}

/// The course floor from z = from to z = to, its top at y = 0, across the 30-unit width.
SeenVolume Floor(float from, float to) { return Box(SightKind::Solid, {-15, -1, from}, {15, 0, to}); }

// One ride and what the predictor should say of it; the defaulted fields let a row leave out the
// rail and the speed.
struct Case {
  std::string name;
  std::vector<SeenVolume> course;
  RidePlan plan;
  bool crashes;
  bool landsOnRail = false;
  // A negative speed rolls the skater backwards, towards lower z.
  float forwardSpeed = 30.0f;
};

TEST(RidePredictorTest, ForeseesWhatEachMoveMeetsOnTheCourse) {
  // Lies across x = 0 with its front at z = 20, which a skater at 30 units a second reaches after
  // about 0.67 s.
  const SeenVolume crate = Box(SightKind::Solid, {-1.5f, 0, 20}, {1.5f, 1.5f, 23});
  // Closes the course from its left side to x = 2 and leaves the rest open, so steering to 8 gets
  // past while a jump does not clear its height of 6.
  const SeenVolume barrier = Box(SightKind::Solid, {-15, 0, 20}, {2, 6, 21});
  const SeenVolume canal = Box(SightKind::Hazard, {-0.5f, 0, 10}, {0.5f, 0.4f, 20});
  const SeenVolume rail = Box(SightKind::Rail, {-0.2f, 0.8f, 18}, {0.2f, 1.2f, 60});
  // Long pieces are looked at only while the skater is along them: these are met on the last steps ridden.
  const SeenVolume longWallAhead = Box(SightKind::Solid, {-15, 0, 39.5f}, {15, 6, 70});
  // Its near face at z = -34 is reached after about 1.13 s when rolling back at 30 units a second.
  const SeenVolume longWallBehind = Box(SightKind::Solid, {-15, 0, -70}, {15, 6, -34});
  RidePlan roll;
  RidePlan jumpNow;
  jumpNow.jumpAfter = 0.0f;
  RidePlan jumpLate = jumpNow;
  // Takes off near z = 9: three units before the gap's edge at 12, and nine before the rail begins
  // at 18.
  jumpLate.jumpAfter = 0.3f;
  RidePlan jumpTooLate = jumpNow;
  // Takes off near z = 18, only two units before the crate, too late to rise over it.
  jumpTooLate.jumpAfter = 0.6f;
  RidePlan dodge;
  dodge.targetX = 8.0f;
  // Lane 8 itself is on the floor, which reaches to x = 15; the case expects the jump combined
  // with steering to end off the side.
  RidePlan jumpSideways = jumpNow;
  jumpSideways.targetX = 8.0f;

  const std::vector<Case> cases{
      {"open floor", {Floor(-5, 200)}, roll, false},
      {"a crate rolled into", {Floor(-5, 200), crate}, roll, true},
      {"a crate ollied over", {Floor(-5, 200), crate}, jumpNow, false},
      {"a crate jumped onto too late", {Floor(-5, 200), crate}, jumpTooLate, true},
      {"a barrier too high to ollie", {Floor(-5, 200), barrier}, jumpNow, true},
      {"a barrier steered past", {Floor(-5, 200), barrier}, dodge, false},
      {"a jump steered off the course's side", {Floor(-5, 200)}, jumpSideways, true},
      {"water rolled into", {Floor(-5, 200), canal}, roll, true},
      {"a gap rolled into", {Floor(-5, 12), Floor(30, 200)}, roll, true},
      {"a gap taken off too early", {Floor(-5, 12), Floor(30, 200)}, jumpNow, true},
      {"a gap cleared", {Floor(-5, 12), Floor(30, 200)}, jumpLate, false},
      {"a rail ollied onto", {Floor(-5, 200), rail}, jumpLate, false, true},
      {"a long wall met on the last step ridden", {Floor(-5, 200), longWallAhead}, roll, true},
      {"a long wall behind, rolled back into", {Floor(-200, 200), longWallBehind}, roll, true, false, -30.0f},
  };
  for (const Case& c : cases) {
    const RidePredictor predictor(c.course, RideTuning{}, 1.3f);
    RideStart start;
    start.position = {0, 0, 0};
    start.forwardSpeed = c.forwardSpeed;
    const RideOutcome outcome = predictor.Predict(start, c.plan);
    EXPECT_EQ(outcome.crashed, c.crashes) << c.name << " (survived " << outcome.survived << " s)";
    EXPECT_EQ(outcome.landsOnRail, c.landsOnRail) << c.name;
    if (!c.crashes) {
      // A plan without a crash must have been ridden to the end of the forecast, not given up
      // early.
      EXPECT_GE(outcome.survived, predictor.Horizon()) << c.name;
    }
  }
}

TEST(RidePredictorTest, AnOutcomeDoesNotDependOnThePlansRiddenBefore) {
  // One predictor rides every plan of a look; what it keeps between plans must not leak.
  std::vector<SeenVolume> course{Floor(-5, 14), Floor(30, 200), Box(SightKind::Solid, {3, 0, 40}, {6, 2, 43}),
                                 Box(SightKind::Rail, {-4.2f, 0.8f, 34}, {-3.8f, 1.2f, 80})};
  // Ten coins in a row centred on x = -6, from z = 32 to z = 59, beyond the gap between 14 and 30.
  for (float z = 32; z < 60; z += 3) course.push_back(Box(SightKind::Coin, {-6.6f, 0.6f, z}, {-5.4f, 1.8f, z + 1.2f}));
  std::vector<RidePlan> plans;
  // The lanes are the open middle, the box's centre (3 to 6), the rail's line and the coin row;
  // with four jump times each they make 16 plans.
  for (const float lane : {0.0f, 4.5f, -4.0f, -6.0f}) {
    for (const float jumpAfter : {-1.0f, 0.0f, 0.3f, 0.45f}) {
      RidePlan plan;
      plan.targetX = lane;
      plan.jumpAfter = jumpAfter;
      plans.push_back(plan);
    }
  }
  RideStart start;
  start.forwardSpeed = 30.0f;
  const RidePredictor shared(course, RideTuning{}, 1.3f);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < plans.size(); ++i) {
      // The second pass rides the plans backwards, so they follow different ones than before: plan
      // 0 comes first in one pass and last in the other.
      const RidePlan& plan = plans[pass == 0 ? i : plans.size() - 1 - i];
      const RideOutcome fresh = RidePredictor(course, RideTuning{}, 1.3f).Predict(start, plan);
      const RideOutcome reused = shared.Predict(start, plan);
      const std::string name = "lane " + std::to_string(plan.targetX) + ", jump after " + std::to_string(plan.jumpAfter);
      EXPECT_EQ(reused.crashed, fresh.crashed) << name;
      // Compared exactly, without a tolerance: the same plan on the same course must repeat the
      // same arithmetic, and a small difference would already be a leak.
      EXPECT_EQ(reused.survived, fresh.survived) << name;
      EXPECT_EQ(reused.reward, fresh.reward) << name;
      EXPECT_EQ(reused.timeToLand, fresh.timeToLand) << name;
      EXPECT_EQ(reused.landsOnRail, fresh.landsOnRail) << name;
    }
  }
}

TEST(RidePredictorTest, PickupsOnTheWayAreWorthSteeringFor) {
  std::vector<SeenVolume> course{Floor(-5, 200)};
  for (float z = 10; z < 40; z += 3) course.push_back(Box(SightKind::Coin, {5.4f, 0.6f, z}, {6.6f, 1.8f, z + 1.2f}));
  const RidePredictor predictor(course, RideTuning{}, 1.3f);
  const RideStart start;
  RidePlan stay;
  RidePlan toCoins;
  toCoins.targetX = 6.0f;
  // The coins start at x = 5.4, clear of the straight ride at x = 0, so nothing at all may be
  // earned.
  EXPECT_EQ(predictor.Predict(start, stay).reward, 0.0f);
  EXPECT_GT(predictor.Predict(start, toCoins).reward, 5.0f);
}

TEST(RidePredictorTest, AMovingObstacleIsMetWhereItWillBe) {
  // A cart crossing from the side reaches the skater's lane as the skater reaches its line.
  SeenVolume cart = Box(SightKind::Solid, {-11.5f, 0, 19}, {-8.5f, 1.5f, 22});
  // From its centre at x = -10 the cart needs 10 / 15, about 0.67 s, to be centred on the skater's
  // lane; it covers x = 0 from about 0.57 s to 0.77 s.
  cart.velocity = {15, 0, 0};
  cart.moves = true;
  const std::vector<SeenVolume> crossing{Floor(-5, 200), cart};
  const RidePredictor predictor(crossing, RideTuning{}, 1.3f);
  RideStart start;
  EXPECT_TRUE(predictor.Predict(start, RidePlan{}).crashed);
  // The control case: the same box standing still stays left of x = -8.5, so the crash above can
  // only come from its motion. `crossing` holds its own copy of the cart and is not changed by
  // this.
  cart.velocity = Vec3::Zero();
  cart.moves = false;
  const std::vector<SeenVolume> parked{Floor(-5, 200), cart};
  const RidePredictor still(parked, RideTuning{}, 1.3f);
  EXPECT_FALSE(still.Predict(start, RidePlan{}).crashed);
}

}  // namespace
}  // namespace gv
