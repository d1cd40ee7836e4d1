#pragma once

#include <utility>

#include "app/common/GameApp.h"
#include "app/common/SceneDriver.h"
#include "core/scene/Scene.h"
#include "run/control/GameplayController.h"

namespace gv::testing {

/// The game with its main scene loaded and the runs set up on the shipped course, driven as the
/// front ends drive it; `run` is null when the runs could not be set up.
struct ShippedRunGame {
  explicit ShippedRunGame(GameAppConfig config = {}) : app(std::move(config)) {
    app.LoadScene();
    if (app.SetUpRuns() == nullptr) return;
    app.GetEngine().GetScene().CreateNode("SceneDriver").AddComponent<SceneDriver>();
    run = GameplayController::Shared();
  }

  Engine& GetEngine() { return app.GetEngine(); }

  GameApp app;
  GameplayController* run = nullptr;
};

}  // namespace gv::testing
