#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/math/Vec3.h"
#include "run/autoplay/CourseSight.h"

namespace gv {

/// The numbers of the skater's motion the predictor rides by (from the tuning, at this moment).
struct RideTuning {
  float gravity = -60.0f;         ///< units/s²
  float wallRideGravity = -36.0f; ///< units/s² while riding a wall
  float jumpForce = 25.0f;        ///< take-off speed of an ollie (and of a push off a wall), units/s
  float rampJumpForce = 31.0f;    ///< take-off speed off a plain ramp, units/s
  bool rampsLaunch = true;        ///< a ramp's launch factor applies (not during a super jump)
  float maxSteering = 26.0f;      ///< sideways speed at full steering, units/s
  float dropForce = -70.0f;       ///< vertical speed of a slam, units/s
  float courseHalfWidth = 13.5f;  ///< the skater's middle stays within ±this while steering
};

/// Where the skater is and how it moves, in world space.
struct RideStart {
  Vec3 position;            ///< feet
  float sideSpeed = 0.0f;   ///< units/s, kept through the air
  float verticalSpeed = 0.0f;
  float forwardSpeed = 30.0f;
  bool grounded = true;
  bool grinding = false;
  bool wallRide = false;    ///< hanging on a side wall
  float flipLeft = 0.0f;    ///< seconds the flip of the last jump still turns
  bool onRamp = false;      ///< standing on a ramp: a jump now is a ramp jump
  float rampLaunch = 1.0f;  ///< that ramp's factor on the take-off speed
};

/// One thing the bot may do over the next moments.
struct RidePlan {
  float targetX = 0.0f;       ///< steered toward while rolling on the ground
  float jumpAfter = -1.0f;    ///< seconds until the jump; negative: no jump
  float takeOffSideSpeed = 0.0f; ///< sideways speed of a jump off a rail or a wall, units/s
  bool slam = false;          ///< in the air: drop at once
};

/// What a plan leads to, as far as the predictor looks.
struct RideOutcome {
  float survived = 0.0f;       ///< seconds ridden: up to the first crash, else at least the horizon
  float reward = 0.0f;         ///< pickups, grinds and ramp jumps on the way, nearer ones worth more
  float timeToLand = -1.0f;    ///< seconds until the skater is next on the ground; -1: not within the horizon
  bool landsOnRail = false;    ///< the next landing is on a rail
  bool meetsRamp = false;      ///< the skater rolls onto a ramp on the way
  /// The next landing (off a rail) comes while a flip is still turning — the one the skater is in,
  /// or the one every jump starts with, which turns for kFlipTurnTime: a stumble.
  bool landsMidFlip = false;
  bool crashed = false;        ///< a crash was seen within the horizon
};

/// Rides a plan forward in short steps against the volumes the bot sees: the course moves toward
/// the skater at its forward speed, moving obstacles along their seen motion; the skater rolls on
/// the highest floor under it, steps up slopes, falls, jumps, lands on tops and rails, and crashes
/// into fronts and hazards the way the real step does, with a small safety margin.
class RidePredictor {
 public:
  static constexpr float kStep = 1.0f / 30.0f;  ///< seconds per predicted step
  static constexpr float kReachFactor = 2.0f;   ///< the longest ride followed, in horizons
  static constexpr float kFlipTurnTime = 0.5f;  ///< seconds a jump's flip turns (with a margin)

  /// Rides against `volumes`, which must outlive the predictor and stay as they are while it is used.
  RidePredictor(const std::vector<SeenVolume>& volumes, const RideTuning& tuning, float horizon);

  RideOutcome Predict(const RideStart& start, const RidePlan& plan) const;
  /// The sideways speed that steers from x toward targetX: the bot's steering and the
  /// prediction's agree on it.
  static float SteeringToward(float targetX, float x, float maxSteering);
  float Horizon() const { return horizon_; }
  /// The longest a ride is followed: past the horizon while the skater is still in the air.
  float Reach() const { return horizon_ * kReachFactor; }

 private:
  struct Ride;

  /// What a pass over the near volumes looks for; each pass walks only its own kinds.
  enum Purpose { kWalls, kFloors, kObstacles, kPipes, kPickups, kPurposeCount };
  /// Indices into near_ of the volumes one purpose looks at, in near_'s order.
  struct PurposeList {
    std::vector<uint32_t> indices;
    std::vector<const SeenVolume*> volumes;  ///< near_[indices[k]], read without the detour
    size_t always = 0;  ///< how many of them are long or moving, looked at on every step
    /// For each place i in near_ from alwaysNear_ on (and its end), how many of indices come
    /// before it: where the window of short volumes starts and ends within this list.
    std::vector<uint32_t> before;
    /// The long volumes of the floors and obstacles are each looked at only while the skater is
    /// along one (a bit per volume, its place among the first `always`); the moving ones, and
    /// all of them when there are more than 64, on every step.
    bool alongWindowed = false;
    uint64_t alongAll = 0;
    uint64_t alongMoving = 0;
  };
  /// A near or far end of a long still floor or obstacle: the bits it carries in those two lists.
  struct AlongEnd {
    float z = 0.0f;
    uint64_t floorBit = 0;
    uint64_t obstacleBit = 0;
  };

  /// The volumes a plan can meet: those within reach of the side-to-side range it covers.
  /// False when they are the ones already gathered, for the plan before.
  bool Gather(const RideStart& start, const RidePlan& plan) const;
  /// Files the gathered volumes under the purposes they matter to.
  void FileByPurpose() const;
  void StartAlongWindows(Ride& ride, const RideStart& start) const;
  /// Moves the long volumes' windows with the skater; called whenever its z changes.
  void MoveAlongWindows(Ride& ride) const;
  /// How far above the feet a top may be and still be rolled onto: a slope's from its low end.
  static float StepAllowance(const Ride& ride, const SeenVolume& volume);
  /// Moves the window of short still volumes along with the skater.
  void Pass(Ride& ride) const;
  /// visit(index, volume) for every volume of that purpose the ride may touch at its current
  /// step, in the order of near_; visit returns false to stop.
  template <Purpose purpose, typename Visit>
  void ForEachNear(const Ride& ride, Visit&& visit) const;
  void KeepInsideWalls(Ride& ride) const;
  void Support(Ride& ride, float previousY) const;
  bool Crashes(const Ride& ride) const;
  void Collect(Ride& ride) const;
  bool InPipe(const Ride& ride) const;

  const std::vector<SeenVolume>& volumes_;
  RideTuning tuning_;
  float horizon_;
  /// Scratch: the volumes of the plan being ridden; the first alwaysNear_ are long or moving, the
  /// rest short and still, by their near end.
  mutable std::vector<const SeenVolume*> near_;
  mutable size_t alwaysNear_ = 0;
  mutable std::array<PurposeList, kPurposeCount> purposes_;
  mutable std::vector<float> shortNearEnds_;  ///< min.z of near_'s short volumes, in near_'s order
  mutable std::vector<AlongEnd> alongNearEnds_;  ///< by z, ascending
  mutable std::vector<AlongEnd> alongFarEnds_;   ///< by z, ascending
  /// The side-to-side range near_ was gathered for; a plan with the same range reuses it.
  mutable float gatheredLo_ = 0.0f;
  mutable float gatheredHi_ = 0.0f;
  mutable bool gathered_ = false;
  mutable std::vector<bool> taken_;              ///< scratch: pickups already counted on this ride
};

}  // namespace gv
