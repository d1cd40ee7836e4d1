/*
 * Works out, once per fixed step, how a skater in the air meets the rails below it.
 * FixedUpdateFrame derives one catch radius from the distance travelled and uses it for both the
 * aim circle and the rail search, so the circle shows the true reach. The vertical speed then
 * picks the branch: a fall at dropForce or faster pulls the skater sideways, and anything slower
 * only updates the floating state and highlight of a skater that aims. Both branches search afresh
 * through FindRail, so the pull does not depend on a rail highlighted earlier.
 */
#include "run/skater/RailCatch.h"

#include <cmath>

#include "core/graphics/Projector.h"
#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/physics/PhysicsWorld.h"
#include "core/scene/Node.h"
#include "course/pieces/AngledRailDefinition.h"
#include "run/scoring/PlayerPoints.h"
#include "run/skater/PlayerTuning.h"
#include "run/skater/SkaterDriver.h"
#include "run/skater/SkaterMover.h"

namespace gv {

namespace {

// The search reaches from well above any jump down to below the floor, so rails on raised decks
// and in dips are found alike.
constexpr float kSearchTop = 20.0f;
constexpr float kSearchBottom = -10.0f;
// Sloped rails flatter than this along z are measured as flat ones.
constexpr float kMinRailRun = 0.001f;

/// The rail's height at the z of one end of its volume, as (z, y) along the line from low to high.
struct RailPoint {
  float z;
  float y;
};

// t runs from 0 at low to 1 at high and is capped there, so a volume that reaches past the high
// end still yields the high point.
RailPoint PointAt(float z, const Vec3& low, const Vec3& high) {
  const float t = std::fmin(std::fabs((z - low.z) / (low.z - high.z)), 1.0f);
  return {low.z + (high.z - low.z) * t, low.y + (high.y - low.y) * t};
}

}  // namespace

// An end distance of 0 or less gives the end radius at once. With radii 2 and 1 and an end
// distance of 100, a distance of 50 gives t = 0.5 and a radius of 1.5.
float RailCatch::CatchRadius(float distanceTraveled) {
  const PlayerDataModule& tuning = PlayerTuning();
  const float t =
      tuning.grindRadiusEndDistance > 0.0f ? Clamp01(distanceTraveled / tuning.grindRadiusEndDistance) : 1.0f;
  return tuning.grindStartRadius + (tuning.grindEndRadius - tuning.grindStartRadius) * t;
}

BoxVolume* RailCatch::FindRail(const Vec3& position, float radius, std::vector<BoxVolume*>& scratch) {
  PhysicsWorld::Shared().OverlapCapsule({position.x, kSearchTop, position.z}, {position.x, kSearchBottom, position.z},
                                        radius, scratch, PlayerTuning().floor, TriggerQuery::Ignore);
  BoxVolume* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (BoxVolume* volume : scratch) {
    if (volume->tag != "Obj_Rail") continue;
    const float distance = std::fabs(volume->WorldBounds().center.x - position.x);
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = volume;
      nearestDistance = distance;
    }
  }
  return nearest;
}

RailCatch::Height RailCatch::HeightAbove(const BoxVolume& rail, const Vec3& position) {
  const Bounds bounds = rail.WorldBounds();
  const auto* angled = rail.GetNode().GetComponent<AngledRailDefinition>();
  if (angled == nullptr) {
    const float h = position.y - bounds.Max().y;
    return {h, h};
  }
  const Vec3 low = angled->GetLowestPoint();
  const Vec3 high = angled->GetHighestPoint();
  // PointAt and the slope both divide by this run along z, so it must not be near 0 below here.
  if (std::fabs(high.z - low.z) < kMinRailRun) {
    DevLog::Error(rail.GetNode().Name(), "a sloped rail whose ends share one z; measured as a flat rail");
    const float h = position.y - bounds.Max().y;
    return {h, h};
  }
  const RailPoint front = PointAt(bounds.center.z + bounds.extents.z, low, high);
  const RailPoint back = PointAt(bounds.center.z - bounds.extents.z, low, high);
  const float zr = std::fmax(front.z, back.z);
  const float yr = std::fmax(front.y, back.y);
  const float slope = (high.y - low.y) / (high.z - low.z);
  const float aboveTop = position.y - yr;
  // For a rail from z 0, y 1 to z 10, y 3 the slope is 0.2, zr is 10 and yr is 3. A skater at z 5,
  // y 5 is 2 above the top and 2 + |0.2 * -5| = 3 above the rail under it.
  return {aboveTop, aboveTop + std::fabs(slope * (position.z - zr))};
}

void RailCatch::FixedUpdateFrame(SkaterMover& mover, float dt) {
  const bool aims = mover.Driver().AimsAtRails();
  // 1. The aim circle has the catch's size.
  const float radius = CatchRadius(mover.Points().distanceTraveled);
  if (aims) ShowAim(mover, radius);
  // 2. A slam draws the skater onto the rail below it; in the air it aims; on the ground nothing.
  if (mover.velocity.y <= PlayerTuning().dropForce) {
    if (aims) {
      isFloatingOverRail = false;
      ResetHighlighedRail();
    }
    PullTowardRail(mover, dt, radius);
  } else if (aims) {
    AimAtRail(mover, radius);
  }
}

void RailCatch::ShowAim(SkaterMover& mover, float radius) {
  Node* node = mover.Rig().aimProjector.Get();
  if (node == nullptr) return;
  if (auto* projector = node->GetComponent<Projector>()) projector->size = radius;
  // Set anew in every step, so landing, losing or stopping hides the circle. A slam in the air
  // keeps it, though the highlight goes.
  node->SetActive(!mover.grounded && !mover.hasLost && mover.isRunning);
}

void RailCatch::PullTowardRail(SkaterMover& mover, float dt, float radius) {
  const Vec3 body = mover.BodyPosition();
  const BoxVolume* rail = FindRail(body, radius, overlaps_);
  if (rail == nullptr) return;
  const Height height = HeightAbove(*rail, body);
  const Bounds bounds = rail->WorldBounds();
  const bool alongRail = body.z > bounds.Min().z && body.z < bounds.Max().z;
  // atSkater is never less than aboveTop, so past this check the height used for the fall time is
  // above 0.
  if (height.aboveTop <= 0.0f || !alongRail) return;
  // Time left until the fall reaches the rail, and the sideways speed that covers the gap in it.
  const float fallTime = -height.atSkater / mover.velocity.y;
  // Falling at 30 from 3 above leaves 0.1 s; a gap of 0.5 then needs a speed of 5, or 0.1 in a
  // step of 0.02 s.
  const float sidewaysSpeed = std::fabs((bounds.center.x - body.x) / fallTime);
  const float railX = rail->GetNode().WorldPosition().x;
  mover.SetPosition({MoveTowards(body.x, railX, dt * sidewaysSpeed), body.y, body.z});
  mover.gameControllerX = 0.0f;
}

void RailCatch::AimAtRail(SkaterMover& mover, float radius) {
  if (!mover.grounded && !mover.hasLost && mover.isRunning) {
    const Vec3 body = mover.BodyPosition();
    if (BoxVolume* rail = FindRail(body, radius, overlaps_)) {
      // The search circle can touch a rail just before or behind the skater, so floating starts
      // before the highlight, which needs z within the rail's length.
      isFloatingOverRail = true;
      const Bounds bounds = rail->WorldBounds();
      if (body.z > bounds.Min().z && body.z < bounds.Max().z) {
        if (highlighedRail.Get() != rail) SetHighlighedRail(*rail);
      } else {
        ResetHighlighedRail();
      }
      return;
    }
  }
  isFloatingOverRail = false;
  ResetHighlighedRail();
}

void RailCatch::SetHighlighedRail(BoxVolume& rail) {
  // The old highlight must be hidden before railGrindHightlight is overwritten, or it would stay
  // lit.
  ResetHighlighedRail();
  // Remembered even when no highlight node is found, so AimAtRail does not look for it again in
  // every step.
  highlighedRail = CompRef<BoxVolume>(&rail);
  const Node* parent = rail.GetNode().Parent();
  Node* highlight = parent != nullptr ? parent->FindChild("GrindHighlight") : nullptr;
  if (highlight == nullptr) return;
  railGrindHightlight = NodeRef(highlight);
  highlight->SetActive(true);
}

void RailCatch::ResetHighlighedRail() {
  if (Node* highlight = railGrindHightlight.Get()) highlight->SetActive(false);
  highlighedRail = {};
}

void RailCatch::VisitRefs(RefVisitor& visitor) {
  visitor.Visit(highlighedRail);
  visitor.Visit(railGrindHightlight);
}

}  // namespace gv
