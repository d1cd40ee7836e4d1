/*
 * Routes the frame calls to whichever run currentGameType selects. Setup prepares both runs and
 * then installs the controller as the run activity, which asks IsSkaterRunning about the selected
 * skater. The fixed step goes to either run, while the frame and after-frame calls go on to the
 * main run only. The two runs are held as references that may be empty, so each use looks its
 * target up again and skips it when it is gone.
 */
#include "run/control/SceneController.h"

#include "core/engine/Engine.h"
#include "core/engine/SharedSlot.h"
#include "core/log/DevLog.h"
#include "core/templates/ComponentRegistry.h"
#include "run/skater/Player.h"
#include "tutorial/TutorialRun.h"

namespace gv {

namespace {
// The cached lookup; its reset runs with every other shared slot when the engine goes away.
struct CachedSceneController {
  CompRef<SceneController> ref;
};
}  // namespace

SceneController* SceneController::Shared() {
  static CachedSceneController storage;
  CachedSceneController* cache = SharedSlot<CachedSceneController>::Get();
  if (cache == nullptr) {
    // The static storage outlives the slot's reset, so it can still hold the reference found under
    // an earlier engine; it is emptied before it goes back into the slot.
    storage.ref = {};
    SharedSlot<CachedSceneController>::Install(&storage);
    cache = &storage;
  }
  // An empty reference falls through to a new search, and a failed search is not remembered, so
  // the next call tries again.
  if (SceneController* found = cache->ref.Get()) return found;
  if (Engine::HasCurrent()) {
    if (auto* found = Engine::Current().GetScene().FindFirst<SceneController>(true)) {
      cache->ref = CompRef<SceneController>(found);
      return found;
    }
  }
  DevLog::Error("Setup error", "the scene has no SceneController");
  return nullptr;
}

TutorialRun* SceneController::Tutorial() const {
  const Node* node = gameplayTutorialController.Get();
  return node != nullptr ? node->GetComponent<TutorialRun>() : nullptr;
}

void SceneController::Setup() {
  if (GameplayController* gameplay = gameplayController.Get()) {
    gameplay->Setup();
  } else {
    DevLog::Error(GetNode().Name(), "SceneController has no gameplayController");
  }
  if (TutorialRun* tutorial = Tutorial()) tutorial->Setup();
  // What the main run draws from here on depends on its seed alone, not on what the tutorial's
  // set-up drew after the main course was laid.
  if (GameplayController* gameplay = gameplayController.Get()) gameplay->SeedRide();
  // Installed last, so the activity is asked about the skater only after both runs were set up;
  // OnDestroy takes it out again.
  RunActivity::Install(this);
}

void SceneController::OnDestroy() { RunActivity::Uninstall(this); }

bool SceneController::IsSkaterRunning() const {
  const Player* skater = nullptr;
  if (currentGameType == GameType::Main) {
    if (const GameplayController* gameplay = gameplayController.Get()) skater = gameplay->player.Get();
  } else if (const Node* tutorial = gameplayTutorialController.Get()) {
    // The tutorial's skater is searched for below its node on each call; with no node or no skater
    // the answer is false.
    skater = tutorial->GetComponentInChildren<Player>(true);
  }
  return skater != nullptr && skater->IsRunning();
}

// currentGameType is a plain public field with no setter to react to a change, so UpdateFrame
// calls this every frame to bring both nodes in line with it before the main run updates.
void SceneController::ShowSelectedRun() {
  if (GameplayController* gameplay = gameplayController.Get()) {
    gameplay->GetNode().SetActive(currentGameType == GameType::Main);
  }
  if (Node* tutorial = gameplayTutorialController.Get()) tutorial->SetActive(currentGameType == GameType::Tutorial);
}

void SceneController::UpdateFrame() {
  ShowSelectedRun();
  if (currentGameType != GameType::Main) return;
  if (GameplayController* gameplay = gameplayController.Get()) gameplay->UpdateFrame();
}

void SceneController::FixedUpdateFrame() {
  // Reads the selection directly, so a switch is obeyed here even if the nodes only change over at
  // the next UpdateFrame.
  if (currentGameType == GameType::Tutorial) {
    if (TutorialRun* tutorial = Tutorial()) tutorial->FixedUpdateFrame();
    return;
  }
  if (GameplayController* gameplay = gameplayController.Get()) gameplay->FixedUpdateFrame();
}

void SceneController::LateUpdateFrame() {
  if (currentGameType != GameType::Main) return;
  if (GameplayController* gameplay = gameplayController.Get()) gameplay->LateUpdateFrame();
}

const FieldTable<SceneController>& SceneController::Fields() {
  static const FieldTable<SceneController> table{
      Field("gameplayController", &SceneController::gameplayController),
      Field("gameplayTutorialController", &SceneController::gameplayTutorialController),
      Field("currentGameType", &SceneController::currentGameType, {"Main", "Tutorial"}),
  };
  return table;
}

void RegisterSceneComponents(ComponentRegistry& registry) { registry.Register<SceneController>(); }

}  // namespace gv
