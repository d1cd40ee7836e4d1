#include "course/scenery/Rotation.h"

#include "core/scene/Node.h"
#include "core/time/Time.h"
#include "course/RunContext.h"

namespace gv {

void Rotation::OnFrame() {
  RunContext& run = RunContext::Shared();
  float scale = 1.0f;
  if (useTimeScale) scale = run.IsPaused() ? 0.0f : run.GameTimeScale();
  const Quat turn = Quat::Euler(rotationSpeed * (Time::Shared().DeltaTime() * scale));
  Node& node = GetNode();
  if (local) {
    node.SetLocalRotation(turn * node.LocalRotation());
  } else {
    node.SetWorldRotation(turn * node.WorldRotation());
  }
}

}  // namespace gv
