#pragma once

#include "core/math/Vec3.h"
#include "core/templates/TemplateRef.h"

namespace gv {

class BoxVolume;
class Node;
class SkaterDriver;
class SkaterMover;

/// What every skater — the player and the rivals alike — does on meeting the course's trigger
/// volumes: water and lose zones end its run, the triggers of loops and quarter pipes start
/// riding them, and the tutorial's mistake zones restart the tutorial step. Pickups are the
/// player's alone (PlayerContacts).
class CourseContacts {
 public:
  /// The skater meeting the course.
  struct Skater {
    Node& node;                      ///< its body's node; effects go under its parent
    SkaterMover& mover;
    SkaterDriver& driver;            ///< where its crash goes
    const TemplateRef& waterSplash;  ///< spawned at the water's surface under the skater's parent
  };

  /// The reaction to a trigger the skater's box started to overlap. Returns false, doing nothing,
  /// for tags that are not the course's.
  static bool OnEnter(BoxVolume& trigger, const Skater& skater);
  /// A trigger the skater's box still overlaps: a pipe is entered from any point of its volume.
  static void OnStay(BoxVolume& trigger, SkaterMover& mover);

  /// A copy of the effect template under parent at a world position. An unset template spawns
  /// nothing.
  static void SpawnEffect(const TemplateRef& effect, Node& parent, const Vec3& position);

 private:
  static void SplashInto(BoxVolume& water, const Skater& skater);
  static void RestartTutorialStep(const BoxVolume& sensorVolume);
  static void EnterQuarterPipe(const BoxVolume& trigger, SkaterMover& mover);
};

}  // namespace gv
