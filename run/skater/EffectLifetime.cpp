/*
 * Counts the seconds left down on each fixed step and destroys the node when they run out.
 */
#include "run/skater/EffectLifetime.h"

#include "core/scene/Scene.h"
#include "core/time/Time.h"

namespace gv {

void EffectLifetime::OnFixedStep() {
  seconds -= Time::Shared().DeltaTime();
  if (seconds <= 0.0f) GetScene().Destroy(GetNode());
}

}  // namespace gv
