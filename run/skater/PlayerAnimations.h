#pragma once

#include <optional>

#include "core/animation/ParameterKey.h"
#include "core/math/Vec3.h"
#include "core/scene/Refs.h"

namespace gv {

class Animator;
class Node;
class Ragdoll;

/// The character and board of a skater as the simulation drives them: every animation parameter
/// goes to the character's state machine and then to the board's, and both fall as rag dolls
/// when the skater crashes. The state machines are the Animators of the models under the two
/// roots and the rag dolls their Ragdolls; a model without one is simply not animated, or does
/// not fall.
class PlayerAnimations {
 public:
  NodeRef characterRoot;  ///< parent of the character model
  NodeRef boardRoot;      ///< parent of the board model
  CompRef<Animator> characterAnimator;
  CompRef<Animator> boardAnimator;
  CompRef<Ragdoll> characterRagdoll;
  CompRef<Ragdoll> boardRagdoll;

  /// Takes the state machines and rag dolls of the models now under the two roots and sets the
  /// rag dolls up (kinematic, following the animation).
  void FindModels();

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
  /// The skater lies as a rag doll (whether or not its models have rag-doll bodies).
  bool IsRagdollActive() const { return isRagdollActive_; }
  /// Shifts both fallen rag dolls by offset (a scene shift).
  void MoveRagdolls(const Vec3& offset);
  /// World position of the first body of the character's rag doll; none without one.
  std::optional<Vec3> RagdollRootPosition() const;

 private:
  template <typename Apply>
  void ForBoth(Apply apply);

  template <typename Apply>
  void ForBothRagdolls(Apply apply);

  bool isRagdollActive_ = false;
};

}  // namespace gv
