#include "run/autoplay/RidePredictor.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace gv {

namespace {

constexpr float kHalfWidth = 0.6f;   // the skater's box: 1.2 wide and deep, 2.4 tall
constexpr float kHalfDepth = 0.6f;
constexpr float kHeight = 2.4f;
// Room kept around obstacles, sideways and along the course; moving ones get more.
constexpr float kSideMargin = 0.25f;
constexpr float kDepthMargin = 0.15f;
constexpr float kMovingMargin = 0.6f;
// A top this close above the feet is stood on, not run into.
constexpr float kStepTolerance = 0.15f;
// In the air the feet must pass this far over a top to land on it rather than hit its front.
constexpr float kAirClearance = 0.35f;
// Slopes rise at most this many times the forward move of a step (the skater's step-up rule).
constexpr float kMaxStepUpSlope = 3.0f;
// Rolling over an edge lower than this keeps the skater on the ground.
constexpr float kSnapDown = 0.3f;
// Falling this far below the course floor ends in a lose zone.
constexpr float kFellBelow = -2.5f;
// A skater this close to a wall's face is touching it.
constexpr float kWallTouch = 0.05f;
// Half the course's width between its side walls.
constexpr float kCourseEdge = 15.0f;
// Time on the ground after a landing that the ride looks on for, seconds.
constexpr float kSettleTime = 0.8f;
// Reward lost per second spent in a quarter pipe's entry.
constexpr float kPipePenalty = 8.0f;
constexpr float kNone = -std::numeric_limits<float>::infinity();

/// A side wall beside the skater stops its sideways move (a wall ride in the air), one ahead of it
/// is a front like any other.
bool IsBeside(const SeenVolume& wall, float z) { return z >= wall.min.z && z <= wall.max.z; }

float PickupValue(const SeenVolume& volume) {
  switch (volume.kind) {
    case SightKind::Coin: return 1.0f;
    case SightKind::Powerup: return 4.0f;
    case SightKind::Food: return 3.0f;
    default: return 0.0f;
  }
}

// Still volumes up to this long are looked at only while the skater passes them.
constexpr float kShortLength = 12.0f;
// How far before and behind the skater's box a volume counts as being passed.
constexpr float kPassMargin = 2.0f;

bool IsShortAndStill(const SeenVolume& volume) {
  return !volume.moves && volume.kind != SightKind::SideWall && volume.max.z - volume.min.z <= kShortLength;
}

// Slack kept around a long volume's ends before it is left out of a step: wider than any room
// or body depth the tests along z add, so a volume left out could not have been met.
constexpr float kAlongSlack = 4.0f;
// Beyond this distance from the origin float steps grow too coarse for that slack to hold.
constexpr float kAlongRange = 1.0e5f;

bool IsFloor(SightKind kind) { return kind == SightKind::Solid || kind == SightKind::Rail || kind == SightKind::Ramp; }
bool IsPickup(SightKind kind) {
  return kind == SightKind::Coin || kind == SightKind::Powerup || kind == SightKind::Food;
}

}  // namespace

/// The predicted skater, one step at a time.
struct RidePredictor::Ride {
  float t = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;       ///< course z of the skater relative to where the volumes were seen
  float lastZ = 0.0f;   ///< z at the previous step: crash tests cover the whole move
  float sideSpeed = 0.0f;
  float verticalSpeed = 0.0f;
  float forwardSpeed = 0.0f;
  bool grounded = true;
  bool onRamp = false;
  float rampLaunch = 1.0f;  ///< the launch factor of the ramp stood on
  int rampSteps = 0;        ///< steps rolled on the ramp before this one
  bool grinding = false;
  bool wallRide = false;  ///< hanging on a side wall: no sideways move, lighter gravity
  float railX = 0.0f;
  bool jumped = false;
  float flipUntil = 0.0f;  ///< when the flip turning in the air ends
  size_t passed = 0;   ///< short still volumes before this index are behind the skater
  size_t reached = 0;  ///< and those from this index on still ahead of it
  /// The same window within each purpose's list.
  std::array<size_t, kPurposeCount> passedOf{};
  std::array<size_t, kPurposeCount> reachedOf{};
  /// The long volumes' windows: whether they move with this ride at all (one that goes
  /// backwards, or far from the origin, looks at every long volume on every step), how many near
  /// and far ends are behind, the floors and obstacles met and left so far, and those looked at now.
  bool alongMoves = false;
  size_t nearEndsPassed = 0;
  size_t farEndsPassed = 0;
  uint64_t floorsMet = 0;
  uint64_t floorsLeft = 0;
  uint64_t obstaclesMet = 0;
  uint64_t obstaclesLeft = 0;
  uint64_t floorsNow = 0;
  uint64_t obstaclesNow = 0;
  RideOutcome outcome;
};

RidePredictor::RidePredictor(const std::vector<SeenVolume>& volumes, const RideTuning& tuning, float horizon)
    : volumes_(volumes), tuning_(tuning), horizon_(horizon) {}

bool RidePredictor::Gather(const RideStart& start, const RidePlan& plan) const {
  // Side-to-side reach of the plan: the steering toward its lane, then whatever drift a jump
  // carries until the horizon.
  float lo = std::min(start.position.x, plan.targetX);
  float hi = std::max(start.position.x, plan.targetX);
  float drift = start.grounded ? 0.0f : start.sideSpeed;
  if (plan.jumpAfter >= 0.0f) {
    const float gap = plan.targetX - start.position.x;
    const float stillToSteer = std::fabs(gap) - tuning_.maxSteering * plan.jumpAfter;
    drift = start.grinding || start.wallRide ? plan.takeOffSideSpeed : (stillToSteer > 0.0f ? std::copysign(tuning_.maxSteering, gap) : 0.0f);
  }
  const float reach = drift * Reach();
  lo = std::min(lo, lo + reach) - kHalfWidth - kMovingMargin;
  hi = std::max(hi, hi + reach) + kHalfWidth + kMovingMargin;
  if (gathered_ && lo == gatheredLo_ && hi == gatheredHi_) return false;
  gathered_ = true;
  gatheredLo_ = lo;
  gatheredHi_ = hi;
  std::vector<const SeenVolume*>& out = near_;
  out.clear();
  auto inReach = [&](const SeenVolume& volume) {
    const float sweep = std::fabs(volume.velocity.x) * Reach();
    return volume.max.x + sweep >= lo && volume.min.x - sweep <= hi;
  };
  // Long and moving volumes are looked at on every step; the short still ones (most of the
  // course) only while the skater passes them, in the order it meets them.
  for (const SeenVolume& volume : volumes_) {
    if (inReach(volume) && !IsShortAndStill(volume)) out.push_back(&volume);
  }
  alwaysNear_ = out.size();
  for (const SeenVolume& volume : volumes_) {
    if (inReach(volume) && IsShortAndStill(volume)) out.push_back(&volume);
  }
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(alwaysNear_), out.end(),
            [](const SeenVolume* a, const SeenVolume* b) { return a->min.z < b->min.z; });
  return true;
}

void RidePredictor::FileByPurpose() const {
  for (PurposeList& list : purposes_) {
    list.indices.clear();
    list.volumes.clear();
    list.before.clear();
    list.always = 0;
    list.alongAll = 0;
    list.alongMoving = 0;
  }
  alongNearEnds_.clear();
  alongFarEnds_.clear();
  shortNearEnds_.clear();
  for (size_t i = 0; i < near_.size(); ++i) {
    const SeenVolume& volume = *near_[i];
    const SightKind kind = volume.kind;
    const bool always = i < alwaysNear_;
    if (!always) {
      shortNearEnds_.push_back(volume.min.z);
      for (PurposeList& list : purposes_) list.before.push_back(static_cast<uint32_t>(list.indices.size()));
    }
    // The bit the volume gets in the list it is filed under, while it is among the long ones.
    auto file = [&](Purpose purpose) {
      PurposeList& list = purposes_[purpose];
      const size_t k = list.indices.size();
      list.indices.push_back(static_cast<uint32_t>(i));
      list.volumes.push_back(&volume);
      if (!always) return uint64_t{0};
      list.always = list.indices.size();
      return k < 64 ? uint64_t{1} << k : uint64_t{0};
    };
    uint64_t floorBit = 0;
    uint64_t obstacleBit = 0;
    if (kind == SightKind::SideWall) file(kWalls);
    if (IsFloor(kind) && !volume.moves) floorBit = file(kFloors);
    if (IsPickup(kind)) {
      file(kPickups);
    } else if (kind == SightKind::PipeEntry) {
      file(kPipes);
    } else {
      obstacleBit = file(kObstacles);
    }
    if (!always) continue;
    purposes_[kFloors].alongAll |= floorBit;
    purposes_[kObstacles].alongAll |= obstacleBit;
    if (volume.moves || !std::isfinite(volume.min.z) || !std::isfinite(volume.max.z)) {
      purposes_[kFloors].alongMoving |= floorBit;
      purposes_[kObstacles].alongMoving |= obstacleBit;
    } else if ((floorBit | obstacleBit) != 0) {
      alongNearEnds_.push_back({volume.min.z, floorBit, obstacleBit});
      alongFarEnds_.push_back({volume.max.z, floorBit, obstacleBit});
    }
  }
  for (PurposeList& list : purposes_) {
    list.before.push_back(static_cast<uint32_t>(list.indices.size()));
    list.alongWindowed = list.always <= 64;
  }
  auto byZ = [](const AlongEnd& a, const AlongEnd& b) { return a.z < b.z; };
  std::sort(alongNearEnds_.begin(), alongNearEnds_.end(), byZ);
  std::sort(alongFarEnds_.begin(), alongFarEnds_.end(), byZ);
}

void RidePredictor::StartAlongWindows(Ride& ride, const RideStart& start) const {
  // The windows only ever move forward, so they need a ride whose z never shrinks.
  ride.alongMoves = start.forwardSpeed >= 0.0f && std::fabs(start.position.z) < kAlongRange;
  const PurposeList& floors = purposes_[kFloors];
  const PurposeList& obstacles = purposes_[kObstacles];
  ride.floorsNow = ride.alongMoves ? floors.alongMoving : floors.alongAll;
  ride.obstaclesNow = ride.alongMoves ? obstacles.alongMoving : obstacles.alongAll;
}

void RidePredictor::MoveAlongWindows(Ride& ride) const {
  if (!ride.alongMoves) return;
  const size_t nearBefore = ride.nearEndsPassed;
  const size_t farBefore = ride.farEndsPassed;
  while (ride.nearEndsPassed < alongNearEnds_.size() && ride.z + kAlongSlack > alongNearEnds_[ride.nearEndsPassed].z) {
    const AlongEnd& end = alongNearEnds_[ride.nearEndsPassed++];
    ride.floorsMet |= end.floorBit;
    ride.obstaclesMet |= end.obstacleBit;
  }
  while (ride.farEndsPassed < alongFarEnds_.size() && ride.lastZ - kAlongSlack >= alongFarEnds_[ride.farEndsPassed].z) {
    const AlongEnd& end = alongFarEnds_[ride.farEndsPassed++];
    ride.floorsLeft |= end.floorBit;
    ride.obstaclesLeft |= end.obstacleBit;
  }
  if (ride.nearEndsPassed == nearBefore && ride.farEndsPassed == farBefore) return;
  ride.floorsNow = purposes_[kFloors].alongMoving | (ride.floorsMet & ~ride.floorsLeft);
  ride.obstaclesNow = purposes_[kObstacles].alongMoving | (ride.obstaclesMet & ~ride.obstaclesLeft);
}

void RidePredictor::Pass(Ride& ride) const {
  MoveAlongWindows(ride);
  const float back = std::min(ride.lastZ, ride.z) - kPassMargin;
  const float front = std::max(ride.lastZ, ride.z) + kPassMargin;
  const size_t passedBefore = ride.passed;
  const size_t reachedBefore = ride.reached;
  const size_t end = near_.size();
  while (ride.passed < end && shortNearEnds_[ride.passed - alwaysNear_] + kShortLength < back) ++ride.passed;
  while (ride.reached < end && shortNearEnds_[ride.reached - alwaysNear_] <= front) ++ride.reached;
  if (ride.passed == passedBefore && ride.reached == reachedBefore) return;
  for (int purpose = 0; purpose < kPurposeCount; ++purpose) {
    const std::vector<uint32_t>& before = purposes_[purpose].before;
    ride.passedOf[purpose] = before[ride.passed - alwaysNear_];
    ride.reachedOf[purpose] = before[ride.reached - alwaysNear_];
  }
}

template <RidePredictor::Purpose purpose, typename Visit>
void RidePredictor::ForEachNear(const Ride& ride, Visit&& visit) const {
  const PurposeList& list = purposes_[purpose];
  if (purpose == kFloors || purpose == kObstacles ? list.alongWindowed : false) {
    const uint64_t now = purpose == kFloors ? ride.floorsNow : ride.obstaclesNow;
    for (uint64_t bits = now; bits != 0; bits &= bits - 1) {
      const size_t k = static_cast<size_t>(std::countr_zero(bits));
      if (!visit(list.indices[k], *list.volumes[k])) return;
    }
  } else {
    for (size_t k = 0; k < list.always; ++k) {
      if (!visit(list.indices[k], *list.volumes[k])) return;
    }
  }
  for (size_t k = ride.passedOf[purpose]; k < ride.reachedOf[purpose]; ++k) {
    if (!visit(list.indices[k], *list.volumes[k])) return;
  }
}

RideOutcome RidePredictor::Predict(const RideStart& start, const RidePlan& plan) const {
  if (Gather(start, plan)) FileByPurpose();
  taken_.assign(near_.size(), false);
  Ride ride;
  StartAlongWindows(ride, start);
  ride.passed = alwaysNear_;
  ride.reached = alwaysNear_;
  for (int purpose = 0; purpose < kPurposeCount; ++purpose) {
    ride.passedOf[purpose] = purposes_[purpose].always;
    ride.reachedOf[purpose] = purposes_[purpose].always;
  }
  ride.x = start.position.x;
  ride.y = start.position.y;
  ride.z = start.position.z;
  ride.lastZ = ride.z;
  ride.sideSpeed = start.sideSpeed;
  ride.verticalSpeed = plan.slam && !start.grounded ? tuning_.dropForce : start.verticalSpeed;
  ride.forwardSpeed = start.forwardSpeed;
  ride.grounded = start.grounded;
  ride.grinding = start.grinding;
  ride.wallRide = start.wallRide && !start.grounded;
  ride.railX = start.position.x;
  ride.flipUntil = start.flipLeft;
  const float targetX = std::clamp(plan.targetX, -tuning_.courseHalfWidth, tuning_.courseHalfWidth);
  Pass(ride);
  if (ride.grounded) Support(ride, ride.y);
  // A jump at once takes off from what the skater really stands on; later ones from a ramp
  // only once the ride has rolled on it for a whole step (the run counts a ramp stood on only
  // after its sweep has touched it).
  ride.onRamp = start.onRamp;
  ride.rampLaunch = start.rampLaunch;
  ride.rampSteps = start.onRamp ? 1 : 0;

  // Past the horizon the ride goes on while the skater is still in the air (or only just back
  // on the ground): a jump is only safe if its landing is.
  float groundedFor = 0.0f;
  while (ride.t < horizon_ || (groundedFor < kSettleTime && ride.t < Reach())) {
    ride.t += kStep;
    // Steering is set before a jump takes off, so the take-off carries it.
    if (ride.grounded) ride.sideSpeed = ride.grinding ? 0.0f : SteeringToward(targetX, ride.x, tuning_.maxSteering);
    const bool canTakeOff = ride.grounded || ride.wallRide;
    if (canTakeOff && !ride.jumped && plan.jumpAfter >= 0.0f && ride.t - kStep >= plan.jumpAfter - 1e-4f) {
      const bool fromRamp = ride.onRamp && ride.rampSteps > 0;
      ride.verticalSpeed = fromRamp ? tuning_.rampJumpForce * (tuning_.rampsLaunch ? ride.rampLaunch : 1.0f)
                                    : tuning_.jumpForce;
      if (ride.grinding || ride.wallRide) ride.sideSpeed = plan.takeOffSideSpeed;
      ride.wallRide = false;
      ride.outcome.reward += fromRamp ? 3.0f : 0.3f;
      ride.grounded = false;
      ride.grinding = false;
      ride.onRamp = false;
      ride.jumped = true;
      ride.flipUntil = ride.t - kStep + kFlipTurnTime;
    }
    const float previousY = ride.y;
    if (!ride.grounded) {
      // Two halves, the way the run's own 60 Hz steps integrate the fall.
      const float gravity = ride.wallRide ? tuning_.wallRideGravity : tuning_.gravity;
      for (int half = 0; half < 2; ++half) {
        ride.verticalSpeed += gravity * kStep * 0.5f;
        ride.y += ride.verticalSpeed * kStep * 0.5f;
      }
    }
    ride.x += ride.sideSpeed * kStep;
    ride.lastZ = ride.z;
    ride.z += ride.forwardSpeed * kStep;
    Pass(ride);
    KeepInsideWalls(ride);

    const bool wasGrounded = ride.grounded;
    ride.rampSteps = ride.onRamp ? ride.rampSteps + 1 : 0;
    Support(ride, previousY);
    if (!wasGrounded && ride.grounded && ride.outcome.timeToLand < 0.0f) {
      ride.outcome.timeToLand = ride.t;
      ride.outcome.landsOnRail = ride.grinding;
      ride.outcome.landsMidFlip = !ride.grinding && ride.t < ride.flipUntil;
    }
    groundedFor = ride.grounded ? groundedFor + kStep : 0.0f;
    if (ride.grinding) ride.outcome.reward += 2.0f * kStep;
    // Off the course's width the skater has nothing to gain and walls ahead to fear; in a pipe
    // it would ride a curve this prediction does not follow.
    if (std::fabs(ride.x) > kCourseEdge) ride.outcome.reward -= 4.0f * kStep;
    if (InPipe(ride)) ride.outcome.reward -= kPipePenalty * kStep;
    if (Crashes(ride)) {
      ride.outcome.crashed = true;
      break;
    }
    Collect(ride);
  }
  ride.outcome.survived = ride.t;
  if (start.grounded && ride.outcome.timeToLand < 0.0f && !ride.jumped) ride.outcome.timeToLand = 0.0f;
  return ride.outcome;
}

float RidePredictor::SteeringToward(float targetX, float x, float maxSteering) {
  return std::clamp((targetX - x) / kStep, -maxSteering, maxSteering);
}

void RidePredictor::KeepInsideWalls(Ride& ride) const {
  bool againstWall = false;
  ForEachNear<kWalls>(ride, [&](size_t, const SeenVolume& wall) {
    if (!IsBeside(wall, ride.z) || ride.y >= wall.max.y) return true;
    // The side the skater came from decides which face stops it.
    const float cameFrom = ride.x - ride.sideSpeed * kStep;
    const bool wallOnRight = (wall.min.x + wall.max.x) * 0.5f > cameFrom;
    const float face = wallOnRight ? wall.min.x - kHalfWidth : wall.max.x + kHalfWidth;
    const bool pressed = wallOnRight ? ride.x >= face - kWallTouch : ride.x <= face + kWallTouch;
    if (!pressed) return true;
    ride.x = wallOnRight ? std::min(ride.x, face) : std::max(ride.x, face);
    againstWall = true;
    return true;
  });
  // Met in the air, a wall holds the skater (a wall ride) until it lands or pushes off.
  ride.wallRide = againstWall && !ride.grounded;
  if (ride.wallRide) ride.sideSpeed = 0.0f;
}

float RidePredictor::StepAllowance(const Ride& ride, const SeenVolume& volume) {
  if (volume.kind != SightKind::Ramp) return kStepTolerance;
  const float front = volume.min.z + volume.velocity.z * ride.t;
  const bool climbing = ride.onRamp || ride.lastZ + kHalfDepth <= front + kDepthMargin;
  return climbing ? kMaxStepUpSlope * ride.forwardSpeed * kStep + kStepTolerance : kStepTolerance;
}

void RidePredictor::Support(Ride& ride, float previousY) const {
  float best = kNone;
  const SeenVolume* support = nullptr;
  const float reference = ride.grounded ? ride.y : previousY;
  ForEachNear<kFloors>(ride, [&](size_t, const SeenVolume& piece) {
    const SeenVolume* volume = &piece;
    if (ride.x + kHalfWidth <= volume->min.x || ride.x - kHalfWidth >= volume->max.x) return true;
    if (ride.z + kHalfDepth <= volume->min.z || ride.z - kHalfDepth >= volume->max.z) return true;
    // A flat top is landed on only once the skater is over it: flying in across its front
    // face is decided by the crash test.
    const bool slope = volume->kind == SightKind::Ramp;
    if (!ride.grounded && !slope && ride.lastZ + kHalfDepth <= volume->min.z) return true;
    const float top = volume->TopAt(ride.x, ride.z + kHalfDepth);
    const float allowance = ride.grounded ? StepAllowance(ride, *volume) : 0.0f;
    if (top > reference + allowance || top <= best) return true;
    best = top;
    support = volume;
    return true;
  });

  if (ride.grounded) {
    if (support != nullptr && best >= ride.y - kSnapDown) {
      ride.y = best;
      ride.onRamp = support->kind == SightKind::Ramp;
      ride.rampLaunch = support->launch;
      ride.outcome.meetsRamp = ride.outcome.meetsRamp || ride.onRamp;
      ride.grinding = support->kind == SightKind::Rail;
      if (ride.grinding) ride.x = support->railX;
      return;
    }
    // Rolled off an edge (or the end of a rail).
    ride.grounded = false;
    ride.onRamp = false;
    ride.grinding = false;
    ride.verticalSpeed = 0.0f;
    return;
  }
  if (ride.verticalSpeed > 0.0f || support == nullptr || ride.y > best) return;
  ride.y = best;
  ride.verticalSpeed = 0.0f;
  ride.grounded = true;
  ride.onRamp = support->kind == SightKind::Ramp;
  ride.grinding = support->kind == SightKind::Rail;
  if (ride.grinding) {
    ride.x = support->railX;
    ride.outcome.reward += 3.0f;
  }
}

bool RidePredictor::Crashes(const Ride& ride) const {
  if (ride.y < kFellBelow) return true;
  const float bodyLow = ride.y + kStepTolerance;
  const float bodyHigh = ride.y + kHeight;
  const float backZ = std::min(ride.lastZ, ride.z) - kHalfDepth;
  const float frontZ = std::max(ride.lastZ, ride.z) + kHalfDepth;
  bool crashed = false;
  ForEachNear<kObstacles>(ride, [&](size_t, const SeenVolume& seen) {
    const SeenVolume* volume = &seen;
    const SightKind kind = volume->kind;
    if (kind == SightKind::SideWall && IsBeside(*volume, ride.lastZ)) return true;
    const Vec3 moved = volume->velocity * ride.t;
    const bool moving = volume->moves;
    const float side = kind == SightKind::Hazard ? 0.0f : kSideMargin + (moving ? kMovingMargin : 0.0f);
    const float depth = kind == SightKind::Hazard ? 0.0f : kDepthMargin + (moving ? kMovingMargin : 0.0f);
    if (ride.x + kHalfWidth + side <= volume->min.x + moved.x || ride.x - kHalfWidth - side >= volume->max.x + moved.x) {
      return true;
    }
    if (frontZ + depth <= volume->min.z + moved.z || backZ - depth >= volume->max.z + moved.z) return true;
    if (kind == SightKind::Ramp) {
      // A slope is climbed from its low end; from the side its edge is a wall.
      const float top = volume->TopAt(ride.x - moved.x, ride.z + kHalfDepth - moved.z) + moved.y;
      crashed = top > ride.y + StepAllowance(ride, *volume) && volume->min.y + moved.y < bodyHigh;
      return !crashed;
    }
    const float top = volume->max.y + moved.y;
    if (volume->min.y + moved.y >= bodyHigh) return true;
    // Flying in over its front face: only a clear pass over the top lands on it.
    const bool crossesFront = ride.lastZ + kHalfDepth <= volume->min.z + moved.z + depth;
    crashed = top > bodyLow || (!ride.grounded && crossesFront && top > ride.y - kAirClearance);
    return !crashed;
  });
  return crashed;
}

bool RidePredictor::InPipe(const Ride& ride) const {
  bool inside = false;
  ForEachNear<kPipes>(ride, [&](size_t, const SeenVolume& volume) {
    inside = ride.x + kHalfWidth > volume.min.x && ride.x - kHalfWidth < volume.max.x && ride.z + kHalfDepth > volume.min.z &&
             ride.z - kHalfDepth < volume.max.z && ride.y < volume.max.y;
    return !inside;
  });
  return inside;
}

void RidePredictor::Collect(Ride& ride) const {
  const float weight = std::max(1.0f - 0.4f * ride.t / horizon_, 0.2f);
  ForEachNear<kPickups>(ride, [&](size_t i, const SeenVolume& volume) {
    if (taken_[i]) return true;
    const Vec3 moved = volume.velocity * ride.t;
    if (ride.x + kHalfWidth <= volume.min.x + moved.x || ride.x - kHalfWidth >= volume.max.x + moved.x) return true;
    if (ride.z + kHalfDepth <= volume.min.z + moved.z || ride.lastZ - kHalfDepth >= volume.max.z + moved.z) return true;
    if (ride.y + kHeight <= volume.min.y + moved.y || ride.y >= volume.max.y + moved.y) return true;
    taken_[i] = true;
    ride.outcome.reward += PickupValue(volume) * weight;
    return true;
  });
}

}  // namespace gv
