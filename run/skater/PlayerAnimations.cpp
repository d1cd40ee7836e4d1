#include "run/skater/PlayerAnimations.h"

#include "core/animation/Animator.h"
#include "core/physics/Ragdoll.h"
#include "core/scene/Node.h"

namespace gv {

namespace {
template <typename T>
CompRef<T> FirstUnder(const NodeRef& root) {
  const Node* node = root.Get();
  T* found = node != nullptr ? node->GetComponentInChildren<T>(true) : nullptr;
  return found != nullptr ? CompRef<T>(found) : CompRef<T>();
}
}  // namespace

void PlayerAnimations::FindModels() {
  characterAnimator = FirstUnder<Animator>(characterRoot);
  boardAnimator = FirstUnder<Animator>(boardRoot);
  characterRagdoll = FirstUnder<Ragdoll>(characterRoot);
  boardRagdoll = FirstUnder<Ragdoll>(boardRoot);
  ForBothRagdolls([](Ragdoll& r) { r.Setup(); });
}

template <typename Apply>
void PlayerAnimations::ForBothRagdolls(Apply apply) {
  if (Ragdoll* character = characterRagdoll.Get()) apply(*character);
  if (Ragdoll* board = boardRagdoll.Get()) apply(*board);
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
  ForBothRagdolls([&](Ragdoll& r) { r.EnableRagdoll(velocity); });
}

void PlayerAnimations::DisableRagdoll() {
  isRagdollActive_ = false;
  ForBothRagdolls([](Ragdoll& r) {
    if (r.IsDynamic()) r.DisableRagdoll();
  });
}

void PlayerAnimations::MoveRagdolls(const Vec3& offset) {
  ForBothRagdolls([&](Ragdoll& r) { r.Move(offset); });
}

std::optional<Vec3> PlayerAnimations::RagdollRootPosition() const {
  const Ragdoll* ragdoll = characterRagdoll.Get();
  if (ragdoll == nullptr || ragdoll->rbs.empty()) return std::nullopt;
  const RagdollPart* first = ragdoll->rbs.front().Get();
  if (first == nullptr) return std::nullopt;
  return first->GetNode().WorldPosition();
}

}  // namespace gv
