#pragma once

#include "core/animation/ParameterKey.h"
#include "core/math/Vec3.h"
#include "core/scene/Refs.h"

namespace gv {

class Animator;
class Node;

/// The character and board of a skater as the simulation drives them: every animation parameter
/// goes to the character's state machine and then to the board's, and both fall as rag dolls
/// when the skater crashes. The state machines are the Animators of the models under the two
/// roots; a model without one is simply not animated.
class PlayerAnimations {
 public:
  NodeRef characterRoot;  ///< parent of the character model
  NodeRef boardRoot;      ///< parent of the board model
  CompRef<Animator> characterAnimator;
  CompRef<Animator> boardAnimator;

  /// Takes the state machines of the models now under the two roots.
  void FindAnimators();

  void SetAnimatorBool(ParameterKey name, bool value);
  void SetAnimatorInteger(ParameterKey name, int value);
  void SetAnimatorFloat(ParameterKey name, float value);
  void SetAnimatorTrigger(ParameterKey name);
  void ResetAnimatorTrigger(ParameterKey name);
  /// 0 holds both state machines (the run's pause), 1 plays them.
  void SetPlaybackSpeed(float speed);

  /// The character and board fall as rag dolls thrown with velocity (units/s); their state
  /// machines stop driving them until DisableRagdoll.
  void EnableRagdoll(const Vec3& velocity);
  void DisableRagdoll();
  bool IsRagdollActive() const { return isRagdollActive_; }
  const Vec3& RagdollVelocity() const { return ragdollVelocity_; }

 private:
  template <typename Apply>
  void ForBoth(Apply apply);

  bool isRagdollActive_ = false;
  Vec3 ragdollVelocity_;
};

}  // namespace gv
