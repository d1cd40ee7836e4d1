#pragma once

#include <vector>

#include "core/animation/AnimationLibrary.h"
#include "core/animation/StateBehaviourRegistry.h"
#include "core/engine/Engine.h"
#include "core/scene/SceneObserver.h"

namespace gv {

class Animator;

/// Drives the animators of the game scene on the fixed step, so that a replay poses the models
/// and calls the state behaviours identically in the simulator, the window and the web build.
/// Owns the animation content (library) and the behaviour types the content may name.
///
/// Order within one fixed step: the scene's fixed-step hooks run first (the game sets animator
/// parameters there), then the engine systems in the order they were added. The app adds this
/// system before the physics system, so behaviours (landing, stumbling) act before this step's
/// contact callbacks, and the bones the physics reads are already posed.
///
/// Add it through Engine::AddSystem (the engine drops its systems before the scene they observe).
/// Creating it registers the "Animator" component type
/// ({"type": "Animator", "controller": "board", "playbackSpeed": 1}) for templates read from then on.
class AnimationSystem final : public EngineSystem, private SceneObserver {
 public:
  explicit AnimationSystem(Engine& engine);
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  static AnimationSystem* Shared();

  AnimationLibrary& Library() { return library_; }
  /// Register behaviour types here before loading the controllers that name them.
  StateBehaviourRegistry& Behaviours() { return behaviours_; }

  /// Advances every active, enabled animator by the fixed step length times its playback speed,
  /// in the order the animators joined the scene. Animators added meanwhile start next step.
  void AfterFixedStep() override;

 private:
  void OnComponentAdded(Component& component) override;
  void OnComponentRemoved(Component& component) override;

  Engine& engine_;
  Scene& scene_;
  StateBehaviourRegistry behaviours_;
  AnimationLibrary library_;
  std::vector<Animator*> animators_;  ///< null where one left the scene during a step
  bool stepping_ = false;
};

}  // namespace gv
