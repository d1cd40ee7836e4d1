/*
 * Places the node each frame at its stored start position plus or minus a sine offset, rather than
 * adding to the last position, so no drift builds up.
 */
#include "course/scenery/SineMovement.h"

#include <cmath>

#include "core/math/Trig.h"
#include "core/random/Random.h"
#include "core/scene/Node.h"
#include "core/time/Time.h"
#include "course/RunContext.h"

namespace gv {

void SineMovement::OnStart() {
  startPosition = GetNode().LocalPosition();
  // The random phase replaces the authored t.
  if (randomize) t = Random::Shared().Range(0.0f, static_cast<float>(2.0 * trig::kPi));
}

void SineMovement::OnFrame() {
  if (RunContext::Shared().IsPaused()) return;
  t += speed * Time::Shared().DeltaTime();
  Vec3 v = movement * trig::Sinf(t);
  if (abs) v = Abs(v);
  GetNode().SetLocalPosition(invert ? startPosition - v : startPosition + v);
}

}  // namespace gv
