/*
 * Offsets the starting local position by the pivot's scaled world position; without a pivot the
 * node stays put.
 */
#include "course/scenery/BackgroundAnchor.h"

#include "core/scene/Node.h"
#include "course/RunContext.h"

namespace gv {

void BackgroundAnchor::OnFrame() {
  const Node* pivot = RunContext::Shared().CameraPivot();
  if (pivot == nullptr) return;
  GetNode().SetLocalPosition(startPosition + factor.Scale(pivot->WorldPosition()));
}

}  // namespace gv
