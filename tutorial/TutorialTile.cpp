/*
 * Gathers the tile's markers into one list per kind and arms again those not yet behind the
 * skater.
 */
#include "tutorial/TutorialTile.h"

#include "core/scene/Node.h"

namespace gv {

namespace {

template <typename T>
void Collect(const Node& root, std::vector<CompRef<T>>& list) {
  // Collecting again replaces the list, so no marker is held twice.
  list.clear();
  for (T* trigger : root.GetComponentsInChildren<T>()) list.emplace_back(trigger);
}

template <typename T>
void RearmAhead(const std::vector<CompRef<T>>& list) {
  for (const CompRef<T>& ref : list) {
    T* trigger = ref.Get();
    // This is the exact complement of the marker's own test, which fires at z below 0: a marker at
    // 0 is armed and waits, while one already behind would fire again on its next frame if it were
    // armed.
    if (trigger != nullptr && trigger->GetNode().WorldPosition().z >= 0.0f) trigger->Arm();
  }
}

}  // namespace

void TutorialTile::CollectTriggers() {
  const Node& root = GetNode();
  Collect(root, doubleTapTriggers);
  Collect(root, endGrabTriggers);
  Collect(root, grabTriggers);
  Collect(root, jumpTriggers);
  Collect(root, slamTriggers);
  Collect(root, swipeTriggers);
}

void TutorialTile::RearmTriggersAhead() {
  RearmAhead(doubleTapTriggers);
  RearmAhead(endGrabTriggers);
  RearmAhead(grabTriggers);
  RearmAhead(jumpTriggers);
  RearmAhead(slamTriggers);
  RearmAhead(swipeTriggers);
}

void TutorialTile::VisitRefs(RefVisitor& visitor) {
  visitor.Visit(doubleTapTriggers);
  visitor.Visit(endGrabTriggers);
  visitor.Visit(grabTriggers);
  visitor.Visit(jumpTriggers);
  visitor.Visit(slamTriggers);
  visitor.Visit(swipeTriggers);
}

}  // namespace gv
