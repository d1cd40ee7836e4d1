#pragma once

#include <vector>

#include "core/math/Vec3.h"
#include "core/physics/BoxVolume.h"
#include "core/scene/Refs.h"

namespace gv {

class RefVisitor;
class SkaterMover;

/// Rails under an airborne skater, decided in every fixed step before the skater moves: which
/// rail lies under the aim, the aim circle and the rail's highlight, and the pull that draws a
/// slamming skater sideways onto the rail's line so that it lands on the rail. Every skater is
/// pulled onto rails when it slams; only a skater that aims (the human one) shows the circle, the
/// highlight and the floating-over-rail state that slows the run down.
class RailCatch {
 public:
  /// How high a skater is above a rail: above its highest point (`aboveTop`, which decides
  /// whether the rail is below at all) and above the rail at the skater's z (`atSkater`).
  struct Height {
    float aboveTop = 0.0f;
    float atSkater = 0.0f;
  };

  /// Radius of the catch around the skater's vertical line, units: grindStartRadius at the
  /// start, shrinking to grindEndRadius once distanceTraveled reaches grindRadiusEndDistance.
  static float CatchRadius(float distanceTraveled);
  /// The rail ("Obj_Rail" on the floor layers) within radius of the vertical line through
  /// position, from 20 above the floor to 10 below it, whose centre x is nearest to position's x
  /// (the first found on ties); nullptr when there is none. scratch is reused between calls.
  static BoxVolume* FindRail(const Vec3& position, float radius, std::vector<BoxVolume*>& scratch);
  /// Height of position above the rail; a sloped rail (with an AngledRailDefinition) is measured
  /// along its slope.
  static Height HeightAbove(const BoxVolume& rail, const Vec3& position);

  /// The rail aim and catch of one fixed step of length dt for the bound mover.
  void FixedUpdateFrame(SkaterMover& mover, float dt);
  /// Highlights rail: the "GrindHighlight" child of the rail's parent node is shown.
  void SetHighlighedRail(BoxVolume& rail);
  /// Hides the highlight shown and forgets the rail.
  void ResetHighlighedRail();
  void VisitRefs(RefVisitor& visitor);

  bool isFloatingOverRail = false;  ///< airborne with a rail under the aim (slows the run while rising)
  CompRef<BoxVolume> highlighedRail;  ///< the rail highlighted now, or none
  NodeRef railGrindHightlight;        ///< its highlight node, hidden again when the rail changes

 private:
  void ShowAim(SkaterMover& mover, float radius);
  /// A slamming skater above a rail moves sideways toward the rail's line fast enough to be over
  /// it when its fall reaches the rail.
  void PullTowardRail(SkaterMover& mover, float dt, float radius);
  /// An airborne skater notes the rail under it and highlights it while over its length.
  void AimAtRail(SkaterMover& mover, float radius);

  std::vector<BoxVolume*> overlaps_;  ///< scratch of the rail search
};

}  // namespace gv
