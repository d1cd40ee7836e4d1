#pragma once

#include "core/math/Vec3.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"

namespace gv {

class Node;
class Player;

/// How the run's camera is placed; plain data with one default each, set on the run's scene.
struct CameraRigSettings {
  /// World units, 0 or more: the pivot's x stays within -ends ... ends (0 keeps it on the middle).
  float ends = 45.0f;
  /// Units, in the outer pivot's space: the inner pivot's offset at the start, blended to 0.
  Vec3 initialCameraPosition;
  /// Degrees: the inner pivot's local Euler angles at the start, blended to none.
  Vec3 initialCameraAngle;

  static const FieldTable<CameraRigSettings>& Fields();
};

/// The nodes of the rig, authored on the run's scene.
struct CameraRigNodes {
  NodeRef cameraPivot;     ///< follows the skater
  NodeRef cameraPivot2;    ///< inner pivot (child of cameraPivot) carrying the intro offset
  NodeRef gameplayCamera;  ///< the run camera; exactly one of the two cameras is active
  NodeRef snapshotCamera;
  NodeRef snapshotPivot;

  static const FieldTable<CameraRigNodes>& Fields();
};

/// The run's camera: a pivot that follows the skater across a bounded width, rises and falls
/// with it and turns with its sideways speed; an inner pivot that plays the start intro; and the
/// switch to the snapshot camera. It also keeps the skater's tracked floor, which the camera
/// height follows. Every operation does nothing for a node that is missing.
class CameraRig {
 public:
  CameraRigSettings settings;
  CameraRigNodes nodes;

  /// The nodes and settings, written on the run controller's entry.
  static const FieldTable<CameraRig>& Fields();

  /// The intro plays again from its start at the next run.
  void RestartIntro() { startDelay = 0.0f; }
  /// Seconds of running since the start, which the intro is timed by.
  float StartDelay() const { return startDelay; }

  /// One fixed step of length dt behind the skater: the intro, the follow and the floor tracking.
  void FollowSkater(float dt, Player& skater);
  /// The view turns toward the skater's sideways speed; held steady, it turns back to face
  /// straight down the course.
  void TurnWithSkater(float dt, const Player& skater, bool steady = false);
  /// Straight onto the skater at its tracked floor (the skater was put somewhere new).
  void JumpToSkater(const Player& skater);

  void EnableSnapshot();
  void DisableSnapshot();

  Node* Pivot() const { return nodes.cameraPivot.Get(); }

 private:
  void PlayIntro(float dt, const Player& skater);
  void FollowPosition(float dt, const Player& skater);
  void TrackFloor(float dt, Player& skater);

  float startDelay = 0.0f;
};

}  // namespace gv
