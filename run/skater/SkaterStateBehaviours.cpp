/*
 * Turns state changes in a character's animator into calls on the skater it belongs to. Each
 * callback first resolves its Player through SkaterAnimatedBy and does nothing when there is none,
 * so the behaviours need no state of their own.
 */
#include "run/skater/SkaterStateBehaviours.h"

#include <algorithm>

#include "core/animation/Animator.h"
#include "core/animation/StateBehaviourRegistry.h"
#include "core/math/MathUtil.h"
#include "run/skater/Player.h"
#include "run/skater/SkaterAnimationParameters.h"

namespace gv {

using namespace skater_parameters;


Player* SkaterAnimatedBy(Animator& animator) {
  // Any animator beneath a Player would find it this way, so the identity check with
  // characterAnimator is what turns the others away.
  Player* skater = animator.GetNode().GetComponentInParent<Player>();
  if (skater == nullptr || skater->animations.characterAnimator.Get() != &animator) return nullptr;
  return skater;
}

void StartBehaviour::OnStateEnter(Animator& animator, const StateInfo&) {
  if (Player* skater = SkaterAnimatedBy(animator)) skater->mover.ActivateControls();
}

void LandBehaviour::OnStateEnter(Animator& animator, const StateInfo&) {
  if (Player* skater = SkaterAnimatedBy(animator)) skater->Land();
}

void StumbleBehaviour::OnStateEnter(Animator& animator, const StateInfo&) {
  if (Player* skater = SkaterAnimatedBy(animator)) skater->Stumble();
}

void TrickBehaviour::OnStateEnter(Animator& animator, const StateInfo& state) {
  Player* skater = SkaterAnimatedBy(animator);
  if (skater == nullptr) return;
  animator.SetFloat(kFlipTrickPercent, 0.0f);
  // A 0.6 s trick blocks for 0.6 s, a 1.4 s one for 1 s.
  skater->mover.StartKickFlipCooldown(std::min(state.length, 1.0f));
}

void TrickBehaviour::OnStateUpdate(Animator& animator, const StateInfo& state) {
  if (SkaterAnimatedBy(animator) == nullptr || state.length <= 0.0f) return;
  // 0.3 s into a 0.6 s state gives 0.5; time past the length stays at 1.
  animator.SetFloat(kFlipTrickPercent, Clamp01(state.time / state.length));
}

void RegisterSkaterBehaviours(StateBehaviourRegistry& registry) {
  registry.Register<StartBehaviour>();
  registry.Register<LandBehaviour>();
  registry.Register<StumbleBehaviour>();
  registry.Register<TrickBehaviour>();
}

}  // namespace gv
