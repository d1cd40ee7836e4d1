#pragma once

#include <vector>

#include "core/events/Event.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "course/RunContext.h"
#include "course/tiles/EnvironmentTile.h"
#include "tutorial/TutorialState.h"

namespace gv {

class TutorialTile;

/// The tutorial's course: one hand-built tile laid from the tutorial module, moved back as the
/// skater rides and shifted by the revives. Nothing is streamed: no further tiles, difficulty,
/// variants, powerups or coin lines. The markers on the tile report through MarkerPassed.
class TutorialEnvironmentController final : public ComponentOf<TutorialEnvironmentController> {
 public:
  static constexpr std::string_view kTypeName = "TutorialEnvironmentController";

  float lastTileEndZ = 0.0f;                          ///< far end of the course, in this node's space
  std::vector<CompRef<EnvironmentTile>> activeTiles;  ///< the laid course tile (none once ridden past)

  /// A marker of the course was passed by the skater.
  Event<TutorialMarker> MarkerPassed;

  /// A fresh course: every tile removed, the course tile laid from the module's minZ.
  void ResetSetup();
  /// The scene shift: every tile moves by amount, and a tile left wholly behind the main course's
  /// minZ is removed. No tile is ever added.
  void MoveTiles(const Vec3& amount);
  /// The markers at or ahead of the skater are armed again.
  void RearmTriggers();
  /// A direct child of the course tile by name (the restart points "__Start" and "__Jump"), or
  /// nullptr, logged.
  Node* RestartPoint(std::string_view name) const;

  /// The tutorial's skater, which the markers that depend on its height read.
  const CourseSkater* Skater() const { return skater_; }
  void SetSkater(const CourseSkater* skater) { skater_ = skater; }

  void VisitRefs(RefVisitor& visitor) override { visitor.Visit(activeTiles); }

 private:
  void RemoveAllTiles();
  void LayCourseTile();
  TutorialTile* CourseTile() const;

  const CourseSkater* skater_ = nullptr;
};

}  // namespace gv
