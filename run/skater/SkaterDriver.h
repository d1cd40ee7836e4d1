#pragma once

#include "core/math/Vec3.h"

namespace gv {

/// Where skaters that share one SkaterMover differ. The human skater and the rivals each drive
/// the same fixed step through one of these: it owns the mover and answers the mover's calls at
/// the points where their rules part.
class SkaterDriver {
 public:
  virtual ~SkaterDriver() = default;

  /// Forward target speed for this step (targetVelocity.z); also where a skater that ran out of
  /// energy slows down. dt is the step's length, stepTime the unscaled fixed step.
  virtual void UpdateForwardSpeed(float dt, float stepTime) = 0;
  /// Sideways target speed of a skater that is not grinding. The human skater's steering comes
  /// from outside the step (SteeringAmount set by the run controller); a rival follows its path.
  virtual void Steer(float dt) = 0;
  /// The forward part of a move, as far as the sweep allowed (or the full move after a step-up),
  /// in world units along +z. The human skater never moves forward: the scene moves back by it.
  /// A rival moves its own body.
  virtual void MoveForward(const Vec3& offset) = 0;
  /// How a run of the skater ends: falling as a rag doll, or running out of time.
  static constexpr int kLoseCrash = 0;
  static constexpr int kLoseOutOfTime = 1;
  /// A crash found by a move: kLoseCrash into an obstacle, kLoseOutOfTime out of time.
  virtual void Lose(int type) = 0;
  /// Whether the rules of energy apply to this skater's presentation (lost only while energy is
  /// left, midair only with energy); rivals have no energy rule.
  virtual bool HasEnergyRule() const = 0;
  /// Whether grinding plays the grind loop; only the human skater's grind is heard.
  virtual bool PlaysGrindLoop() const = 0;
  /// One step of the coin magnet while it runs. Rivals collect no pickups, so they never have one
  /// and attract nothing.
  virtual void UpdateCoinMagnet(float /*deltaTime*/) {}
  /// Launched off the lip of a quarter pipe: the skater grabs.
  virtual void JumpFromQuarterpipe() = 0;
  /// Whether the skater shows the rail aim and highlight and floats over rails (the human
  /// skater); every skater is pulled onto a rail it slams toward.
  virtual bool AimsAtRails() const { return false; }
  /// The z the skater rolls on at after a ride that carried its body along the course (a loop).
  /// The human skater rests at z = 0 while the course scrolls toward it; a rival rides on where
  /// it is.
  virtual float RestingZ(float bodyZ) const { return bodyZ; }
  /// Source id of this skater's looping sounds (rolling, grinding). Every skater has its own, so
  /// one that stops rolling never silences another's loop; the human skater's is 0.
  virtual int LoopSoundId() const { return 0; }
};

}  // namespace gv
