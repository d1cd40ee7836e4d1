/*
 * Fixes a deadline at start and destroys the node in the first frame that reaches it.
 */
#include "course/scenery/TimedDestroy.h"

#include "core/scene/Scene.h"
#include "core/time/Time.h"

namespace gv {

void TimedDestroy::OnStart() { destroyAt_ = Time::Shared().TimeSinceStart() + static_cast<double>(delay); }

void TimedDestroy::OnFrame() {
  if (Time::Shared().TimeSinceStart() >= destroyAt_) GetScene().Destroy(GetNode());
}

}  // namespace gv
