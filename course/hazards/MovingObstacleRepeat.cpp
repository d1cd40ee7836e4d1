/*
 * Runs a shuttle on two timers: t covers the leg, then t2 the rest, and when both reset the
 * direction flips. OnStart draws t and the direction at random, so copies can start out of step.
 */
#include "course/hazards/MovingObstacleRepeat.h"

#include "core/math/MathUtil.h"
#include "core/random/Random.h"
#include "core/scene/Node.h"
#include "core/time/Time.h"
#include "course/RunContext.h"

namespace gv {

void MovingObstacleRepeat::OnStart() {
  startPosition = Vec3::Zero();
  Random& random = Random::Shared();
  t = random.Range(0.0f, repeatInterval);
  isReturning = random.Range(10) > 4;
}

void MovingObstacleRepeat::OnFixedStep() {
  if (RunContext::Shared().IsPaused()) return;
  const float step = Time::Shared().FixedDeltaTime();
  t += step;
  if (t >= repeatInterval) {
    // Holding t at the end keeps the hazard still during the rest. The flip causes no jump, since
    // the new leg starts where the old one ended.
    t = repeatInterval;
    t2 += step;
    if (t2 >= delay) {
      t = 0.0f;
      t2 = 0.0f;
      isReturning = !isReturning;
    }
  }
  const float c = repeatInterval > 0.0f ? Clamp01(t / repeatInterval) : 1.0f;
  const Vec3 a = startPosition;
  const Vec3 b = startPosition + targetOffset;
  GetNode().SetLocalPosition(isReturning ? a + (b - a) * c : b + (a - b) * c);
}

}  // namespace gv
