#include "run/skater/PlayerAnimations.h"

#include "core/animation/Animator.h"
#include "core/scene/Node.h"

namespace gv {

namespace {
CompRef<Animator> AnimatorUnder(const NodeRef& root) {
  const Node* node = root.Get();
  Animator* animator = node != nullptr ? node->GetComponentInChildren<Animator>(true) : nullptr;
  return animator != nullptr ? CompRef<Animator>(animator) : CompRef<Animator>();
}
}  // namespace

void PlayerAnimations::FindAnimators() {
  characterAnimator = AnimatorUnder(characterRoot);
  boardAnimator = AnimatorUnder(boardRoot);
}

template <typename Apply>
void PlayerAnimations::ForBoth(Apply apply) {
  if (Animator* character = characterAnimator.Get()) apply(*character);
  if (Animator* board = boardAnimator.Get()) apply(*board);
}

void PlayerAnimations::SetAnimatorBool(ParameterKey name, bool value) {
  ForBoth([&](Animator& a) { a.SetBool(name, value); });
}
void PlayerAnimations::SetAnimatorInteger(ParameterKey name, int value) {
  ForBoth([&](Animator& a) { a.SetInteger(name, value); });
}
void PlayerAnimations::SetAnimatorFloat(ParameterKey name, float value) {
  ForBoth([&](Animator& a) { a.SetFloat(name, value); });
}
void PlayerAnimations::SetAnimatorTrigger(ParameterKey name) {
  ForBoth([&](Animator& a) { a.SetTrigger(name); });
}
void PlayerAnimations::ResetAnimatorTrigger(ParameterKey name) {
  ForBoth([&](Animator& a) { a.ResetTrigger(name); });
}
void PlayerAnimations::SetPlaybackSpeed(float speed) {
  ForBoth([&](Animator& a) { a.SetPlaybackSpeed(speed); });
}

void PlayerAnimations::EnableRagdoll(const Vec3& velocity) {
  isRagdollActive_ = true;
  ragdollVelocity_ = velocity;
  ForBoth([](Animator& a) { a.SetEnabled(false); });
}

void PlayerAnimations::DisableRagdoll() {
  isRagdollActive_ = false;
  ragdollVelocity_ = Vec3::Zero();
  ForBoth([](Animator& a) { a.SetEnabled(true); });
}

}  // namespace gv
