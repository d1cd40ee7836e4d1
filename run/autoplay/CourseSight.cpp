#include "run/autoplay/CourseSight.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/physics/PhysicsWorld.h"
#include "course/hazards/MovingObstacleRepeat.h"
#include "course/hazards/RotatingObstacle.h"
#include "course/hazards/SineMovingObstacle.h"
#include "course/pieces/RampJumpMultiplier.h"

namespace gv {

namespace {

// How high above and below the skater the band reaches: the high rails, the decks and the water
// of a pit all fall inside it.
constexpr float kBandAbove = 24.0f;
constexpr float kBandBelow = 14.0f;

// Hazards wholly below this height are under the course's floor.
constexpr float kDeepBelowFloor = -1.0f;
// Speeds below this (units/s) count as standing still.
constexpr float kStillSpeed = 0.1f;

uint64_t Key(const BoxVolume& volume) {
  return (static_cast<uint64_t>(volume.Id().generation) << 32) | volume.Id().index;
}

/// What a volume means to a skater, or nothing for volumes the bot ignores (loop entries, which
/// carry the skater round and on as before, and other triggers).
bool Classify(const BoxVolume& volume, SightKind& kind) {
  const std::string_view tag = volume.tag;
  if (volume.isTrigger) {
    if (tag == "Obj_Water" || tag == "Obj_Lose") {
      kind = SightKind::Hazard;
    } else if (tag == "P_Coin" || tag == "P_SuperCoin") {
      kind = SightKind::Coin;
    } else if (tag == "T_Quarter_Pipe") {
      kind = SightKind::PipeEntry;
    } else if (tag == "P_FoodItem") {
      kind = SightKind::Food;
    } else if (tag.substr(0, 2) == "P_") {
      kind = SightKind::Powerup;
    } else {
      return false;
    }
    return true;
  }
  if (volume.layer == kLayerSkater || volume.layer == kLayerRagdoll) return false;
  if (tag == "Obj_Rail") {
    kind = SightKind::Rail;
  } else if (tag == "Obj_Ramp") {
    kind = SightKind::Ramp;
  } else if (tag == "Obj_SideWall") {
    kind = SightKind::SideWall;
  } else {
    kind = SightKind::Solid;
  }
  return true;
}

/// A turning obstacle may reach anywhere within its turn: its box grows to the disc the volume's
/// corners sweep about the turning node.
void CoverTurn(const RotatingObstacle& turner, SeenVolume& seen) {
  const Vec3 pivot = turner.GetNode().WorldPosition();
  const float dx = std::max(std::fabs(seen.min.x - pivot.x), std::fabs(seen.max.x - pivot.x));
  const float dz = std::max(std::fabs(seen.min.z - pivot.z), std::fabs(seen.max.z - pivot.z));
  const float radius = std::sqrt(dx * dx + dz * dz);
  seen.min.x = pivot.x - radius;
  seen.max.x = pivot.x + radius;
  seen.min.z = pivot.z - radius;
  seen.max.z = pivot.z + radius;
}

/// An obstacle going to and fro along a path may be anywhere on it: its box grows to cover the
/// path between the two local places of its moving node.
void CoverPath(const Node& mover, const Vec3& localA, const Vec3& localB, SeenVolume& seen) {
  const Vec3 now = mover.WorldPosition();
  const Node* parent = mover.Parent();
  const Vec3 a = (parent != nullptr ? parent->TransformPoint(localA) : localA) - now;
  const Vec3 b = (parent != nullptr ? parent->TransformPoint(localB) : localB) - now;
  const Vec3 min = seen.min;
  const Vec3 max = seen.max;
  seen.min = Min(min + a, min + b);
  seen.max = Max(max + a, max + b);
}

}  // namespace

float RampLaunch(const BoxVolume& ramp) {
  const RampJumpMultiplier* launch = ramp.GetNode().GetComponent<RampJumpMultiplier>();
  return launch != nullptr && launch->multiplier > 0.0f ? launch->multiplier : 1.0f;
}

float SeenVolume::TopAt(float x, float z) const {
  if (topNormal.y >= 0.999f) return max.y;
  const float height =
      topPoint.y - (topNormal.x * (x - topPoint.x) + topNormal.z * (z - topPoint.z)) / topNormal.y;
  return std::clamp(height, min.y, max.y);
}

CourseSight::Traits CourseSight::Learn(const BoxVolume& volume) {
  const Node& node = volume.GetNode();
  Traits traits;
  if (RotatingObstacle* turner = node.GetComponentInParent<RotatingObstacle>()) {
    traits.turner = CompRef<RotatingObstacle>(turner);
  } else if (MovingObstacleRepeat* shuttle = node.GetComponentInParent<MovingObstacleRepeat>()) {
    traits.shuttle = CompRef<MovingObstacleRepeat>(shuttle);
  } else if (SineMovingObstacle* swinger = node.GetComponentInParent<SineMovingObstacle>()) {
    traits.swinger = CompRef<SineMovingObstacle>(swinger);
  }
  traits.launch = RampLaunch(volume);
  return traits;
}

bool CourseSight::CoverSweptRegion(const Traits& traits, SeenVolume& seen) {
  if (const RotatingObstacle* turner = traits.turner.Get()) {
    CoverTurn(*turner, seen);
    return true;
  }
  if (const MovingObstacleRepeat* shuttle = traits.shuttle.Get()) {
    CoverPath(shuttle->GetNode(), shuttle->startPosition, shuttle->startPosition + shuttle->targetOffset, seen);
    return true;
  }
  if (const SineMovingObstacle* swinger = traits.swinger.Get()) {
    const Vec3 centre = swinger->startPosition;
    CoverPath(swinger->GetNode(), centre - swinger->magnitudeVector, centre + swinger->magnitudeVector, seen);
    return true;
  }
  return false;
}

void CourseSight::Forget() {
  lastMemories_.clear();
  seen_.clear();
}

void CourseSight::Look(const Vec3& skater, float ahead, float courseShift, float seconds) {
  const float nearZ = skater.z - kBehind;
  const float farZ = skater.z + ahead;
  const float lowY = skater.y - kBandBelow;
  const float highY = skater.y + kBandAbove;
  const Vec3 center{0.0f, (lowY + highY) * 0.5f, (nearZ + farZ) * 0.5f};
  const Vec3 halfExtents{kHalfWidth, (highY - lowY) * 0.5f, (farZ - nearZ) * 0.5f};
  PhysicsWorld::Shared().OverlapBox(center, halfExtents, Quat::Identity(), overlaps_);
  seen_.clear();
  memories_.clear();
  for (const BoxVolume* volume : overlaps_) See(*volume, courseShift, seconds);
  std::swap(lastMemories_, memories_);
}

void CourseSight::See(const BoxVolume& volume, float courseShift, float seconds) {
  SeenVolume seen;
  if (!Classify(volume, seen.kind)) return;
  const OrientedBox box = volume.WorldBox();
  const Bounds bounds = box.WorldBounds();
  // Lose zones and the water deep in a pit lie where a falling skater is lost anyway.
  if (seen.kind == SightKind::Hazard && bounds.Max().y < kDeepBelowFloor) return;
  seen.min = bounds.Min();
  seen.max = bounds.Max();
  seen.railX = volume.GetNode().WorldPosition().x;

  const Vec3 up = box.axes[1].y >= 0.0f ? box.axes[1] : -box.axes[1];
  const float upExtent = box.halfExtents.y;
  if (up.y < 0.999f && up.y > 0.1f) {
    seen.topNormal = up;
    seen.topPoint = box.center + up * upExtent;
  } else {
    seen.topPoint = {bounds.center.x, seen.max.y, bounds.center.z};
  }

  const uint64_t key = Key(volume);
  const auto last = lastMemories_.find(key);
  const bool known = last != lastMemories_.end();
  Memory& memory = memories_[key];
  memory.center = bounds.center;
  memory.traits = known ? last->second.traits : Learn(volume);
  seen.launch = memory.traits.launch;
  if (known && seconds > 0.0f) {
    const Vec3 expected = last->second.center + Vec3{0.0f, 0.0f, courseShift};
    seen.velocity = (bounds.center - expected) / seconds;
    // Below this the change is rounding in the shift, not motion.
    if (seen.velocity.SqrLength() < kStillSpeed * kStillSpeed) {
      seen.velocity = Vec3::Zero();
    } else {
      seen.moves = true;
    }
  }
  // A swept region already holds the motion within it.
  if (CoverSweptRegion(memory.traits, seen)) {
    seen.velocity = Vec3::Zero();
    seen.moves = true;
  }
  seen_.push_back(seen);
}

}  // namespace gv
