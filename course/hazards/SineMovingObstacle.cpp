/*
 * Swings a hazard about its start position by the cosine of a phase and pushes the skater out of
 * its way. Each step saves the main box, gets the phase, moves the node and then pushes, an order
 * Push relies on to tell old overlaps from new ones.
 */
#include "course/hazards/SineMovingObstacle.h"

#include <cmath>

#include "core/math/Trig.h"
#include "core/random/Random.h"
#include "core/time/Time.h"
#include "course/hazards/HazardMath.h"

namespace gv {

void SineMovingObstacle::OnStart() {
  Node& node = GetNode();
  if (useCenter) node.SetLocalPosition(Vec3::Zero());
  startPosition = node.LocalPosition();
  lastPosition = node.WorldPosition();
  if (randomize) t = Random::Shared().Range(0.0f, static_cast<float>(2.0 * trig::kPi));
}

float SineMovingObstacle::Phase(const CourseSkater& skater) {
  if (distanceBased) {
    float a = HazardDistance(GetNode(), playerOffset, skater);
    if (stopOnArrival) a = ClampToCycle(a, movementCycleLength, fixRotation);
    return a * speed;
  }
  // Speed is applied while t accumulates, so a second call within one step would advance the swing
  // twice.
  t += Time::Shared().FixedDeltaTime() * RunContext::Shared().GameTimeScale() * speed;
  return t;
}

void SineMovingObstacle::Push(CourseSkater& skater) const {
  const BoxVolume* main = _c.Get();
  if (main == nullptr) return;
  // Both boxes date from before the move. If they overlapped and no optional box is set, the
  // skater is not pushed at all.
  if (checkForPriorCollision && _cLastBounds.Intersects(skater.LastBounds())) {
    for (const CompRef<BoxVolume>& extra : optionalColliders) {
      if (const BoxVolume* box = extra.Get()) PushSkaterSideways(skater, box->WorldBounds());
    }
    return;
  }
  PushSkaterSideways(skater, main->WorldBounds());
}

void SineMovingObstacle::OnFixedStep() {
  RunContext& run = RunContext::Shared();
  CourseSkater* skater = run.MainSkater();
  if (skater == nullptr || run.IsPaused()) return;
  // Returning before Phase also holds t, so a time-driven swing resumes where it stopped.
  if (std::fabs(skater->TargetVelocity().z) < 2.0f || skater->EnergyFill() <= 0.0f) return;
  Node& node = GetNode();
  if (const BoxVolume* main = _c.Get()) _cLastBounds = main->WorldBounds();
  const float phase = Phase(*skater);
  // The cosine is 1 at phase 0, so a distance progress of 0 puts the hazard at full magnitude, not
  // at the centre.
  node.SetLocalPosition(startPosition + magnitudeVector * trig::Cosf(phase));
  deltaPosition = node.WorldPosition() - lastPosition;
  if (!skater->HasLost()) Push(*skater);
  lastPosition = node.WorldPosition();
}

}  // namespace gv
