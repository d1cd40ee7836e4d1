#pragma once

#include <vector>

#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "tutorial/TutorialTriggers.h"

namespace gv {

/// The markers of the tutorial course tile, by kind. The lists are gathered from the tile's
/// active descendants when the tile is laid, so the course is authored by placing markers alone.
/// Beside it the tile carries two restart points as direct children: "__Start" and "__Jump".
class TutorialTile final : public ComponentOf<TutorialTile> {
 public:
  static constexpr std::string_view kTypeName = "TutorialTile";

  std::vector<CompRef<TutorialDoubleTapTrigger>> doubleTapTriggers;
  std::vector<CompRef<TutorialEndGrabTrigger>> endGrabTriggers;
  std::vector<CompRef<TutorialGrabTrigger>> grabTriggers;
  std::vector<CompRef<TutorialJumpTrigger>> jumpTriggers;
  std::vector<CompRef<TutorialSlamTrigger>> slamTriggers;
  std::vector<CompRef<TutorialSwipeTrigger>> swipeTriggers;

  /// Fills the six lists from the tile's active descendants, in tree order.
  void CollectTriggers();
  /// Every marker at or ahead of the skater (world z >= 0) is armed again, in the order
  /// double-tap, end-grab, grab, jump, slam, swipe; markers behind stay spent.
  void RearmTriggersAhead();

  void VisitRefs(RefVisitor& visitor) override;
};

}  // namespace gv
