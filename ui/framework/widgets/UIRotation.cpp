/*
 * Adds each frame's turn to the node's current rotation, scaled by frame time: 90 degrees per
 * second over 0.02 seconds adds 1.8.
 */
#include "ui/framework/widgets/UIRotation.h"

#include "core/math/Quat.h"
#include "core/scene/Node.h"
#include "core/time/Time.h"

namespace gv {

void UIRotation::OnFrame() { Advance(Time::Shared().DeltaTime()); }

void UIRotation::Advance(float frameTime) {
  Node& node = GetNode();
  node.SetLocalRotation(node.LocalRotation() * Quat::Euler({0, 0, speed * frameTime}));
}

}  // namespace gv
