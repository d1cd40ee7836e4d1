/*
 * Keeps a list of the scene's animators and advances them after each fixed step. The constructor
 * collects those already present and then observes the scene, whose add and remove callbacks
 * maintain the list. stepping_ tells the remove callback whether the list is being walked.
 */
#include "core/animation/AnimationSystem.h"

#include <algorithm>

#include "core/animation/Animator.h"
#include "core/engine/SharedSlot.h"
#include "core/templates/ReadContext.h"

namespace gv {

AnimationSystem::AnimationSystem(Engine& engine)
    : engine_(engine),
      scene_(engine.GetScene()),
      library_([&templates = engine.Templates()](std::string_view path) { return templates.ResolveDataPath(path); },
               behaviours_) {
  SharedSlot<AnimationSystem>::Install(this);
  engine.Registry().Register<Animator>([this](const nlohmann::json& object, Animator& animator, ReadContext& ctx) {
    std::shared_ptr<const AnimatorController> controller;
    library_.ReadController(ctx, object, "controller", controller);
    // Without a usable field the animator is left with no controller.
    if (controller) animator.SetController(std::move(controller));
    float speed = 1.0f;
    if (ctx.Read(object, "playbackSpeed", speed)) {
      if (speed >= 0.0f) {
        animator.SetPlaybackSpeed(speed);
      } else {
        ctx.Error("playbackSpeed", "must be 0 or more; 1 is used");
      }
    }
  });
  animators_ = scene_.FindAll<Animator>(true);
  scene_.AddObserver(this);
}

AnimationSystem::~AnimationSystem() {
  scene_.RemoveObserver(this);
  SharedSlot<AnimationSystem>::Uninstall(this);
}

AnimationSystem* AnimationSystem::Shared() { return SharedSlot<AnimationSystem>::Get(); }

void AnimationSystem::AfterFixedStep() {
  const float step = engine_.GetTime().FixedDeltaTime();
  stepping_ = true;
  // The count is taken once, so animators appended by a behaviour wait for the next step. Indexing
  // also survives a reallocation of the vector, which an iterator would not.
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i];
    if (animator != nullptr && animator->IsActiveAndEnabled()) animator->Update(step);
  }
  stepping_ = false;
  std::erase(animators_, nullptr);
}

void AnimationSystem::OnComponentAdded(Component& component) {
  if (auto* animator = ComponentCast<Animator>(&component)) animators_.push_back(animator);
}

void AnimationSystem::OnComponentRemoved(Component& component) {
  const auto it = std::find(animators_.begin(), animators_.end(), &component);
  if (it == animators_.end()) return;
  // Erasing during the walk would shift the rest down: with index 2 removed while it updates, the
  // animator at 3 would be skipped and the fixed count would overrun the end. The slot is nulled
  // and swept after the loop.
  if (stepping_) {
    *it = nullptr;
  } else {
    animators_.erase(it);
  }
}

}  // namespace gv
