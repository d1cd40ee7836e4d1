/*
 * Builds the game on an engine in two steps. InstallGame registers the component types and adds
 * the animation and physics systems; LoadMainScene then copies a scene template and hands over to
 * the controller that came with it. InstallGame goes first, because the template's components are
 * of the types registered there.
 */
#include "app/GameSetup.h"

#include "app/SceneDriver.h"
#include "core/animation/AnimationSystem.h"
#include "core/engine/Engine.h"
#include "core/log/DevLog.h"
#include "core/physics/PhysicsWorld.h"
#include "course/CourseComponents.h"
#include "progression/DailyChallengeController.h"
#include "progression/MissionsController.h"
#include "progression/SavedUpgradeLevels.h"
#include "run/control/RunComponents.h"
#include "run/control/SceneController.h"
#include "run/skater/SkaterStateBehaviours.h"
#include "run/tuning/ConstantsController.h"

namespace gv::game {

void InstallGame(Engine& engine) {
  SavedUpgradeLevels::InstallShared();
  RegisterPhysicsComponents(engine.Registry());
  RegisterTuningComponents(engine.Registry());
  RegisterCourseComponents(engine.Registry());
  RegisterRunComponents(engine.Registry());
  // Animation before physics: state behaviours (landing, stumbling) act before the step's
  // contact callbacks.
  auto& animation = engine.AddSystem(std::make_unique<AnimationSystem>(engine));
  // The behaviour table belongs to the animation system, so that system has to be added first.
  RegisterSkaterBehaviours(animation.Behaviours());
  engine.AddSystem(std::make_unique<PhysicsWorld>(engine.GetScene()));
}

SceneController* LoadMainScene(Engine& engine, std::string_view sceneTemplate) {
  const Node* source = engine.Templates().Get(sceneTemplate);
  if (source == nullptr) {
    DevLog::Error(sceneTemplate, "main scene template missing; nothing to run");
    return nullptr;
  }
  engine.GetScene().Instantiate(*source);
  // Asked for only after the copy, which is what brings the controller in; without one, the
  // missions and the challenge stay uninitialised.
  SceneController* scene = SceneController::Shared();
  if (scene == nullptr) return nullptr;
  // As the root screen's set-up does: missions and the daily challenge first, then the run.
  MissionsController::Shared().Initialize();
  DailyChallengeController::Shared().Initialize();
  scene->Setup();
  return scene;
}

}  // namespace gv::game
