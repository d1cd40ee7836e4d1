#pragma once

#include "core/math/Vec3.h"

namespace gv {

class CPUCheckpoint;

/// A computer rival as the run controller keeps it: stepped every fixed step at the unscaled
/// step length, started once the skater reaches it, moved with every scene shift and removed
/// when it falls behind. The rival is a component on its own node that implements this; the run
/// controller owns the node.
class RivalSkater {
 public:
  virtual ~RivalSkater() = default;

  virtual void Setup() = 0;
  virtual void FixedUpdateFrame(float deltaTime) = 0;
  /// Its body's z while it rides, the z of its character rag doll's first body once fallen.
  virtual float ReferenceZ() const = 0;
  virtual bool IsRunning() const = 0;
  /// Crashed; a fallen rival stays down until it is removed.
  virtual bool HasLost() const = 0;
  /// Whether it follows a checkpoint's path now.
  virtual bool HasCheckpoint() const = 0;
  /// From now on it follows path `chosenPath` of the checkpoint.
  virtual void FollowCheckpoint(CPUCheckpoint& checkpoint, int chosenPath) = 0;
  virtual void StartRunning() = 0;
  /// Vertical speed of its body, units/s (a new rival is set on its way down onto the course).
  virtual void SetVerticalSpeed(float speed) = 0;
  /// Its body while it rides, both its rag dolls once fallen.
  virtual void MoveWithScene(const Vec3& amount) = 0;
  /// 0 holds its animation (the run's pause), 1 plays it.
  virtual void SetAnimationPlaybackSpeed(float speed) = 0;
};

}  // namespace gv
