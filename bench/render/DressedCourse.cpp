/*
 * Starts the real game with a given seed, begins a run, advances it by the requested seconds in
 * fixed frames and hands over the app in that state.
 */
#include "bench/render/DressedCourse.h"

#include "app/common/SceneDriver.h"
#include "core/log/DevLog.h"
#include "core/scene/Node.h"
#include "run/control/GameplayController.h"

namespace gv::bench {

std::unique_ptr<GameApp> RideDressedCourse(double seconds, uint64_t seed) {
  GameAppConfig config;
  config.seed = seed;
  auto app = std::make_unique<GameApp>(std::move(config));
  app->LoadScene();
  if (app->SetUpRuns() == nullptr || GameplayController::Shared() == nullptr) {
    DevLog::Error("render benchmark", "the main scene has no run to ride");
    // The app is destroyed here, so callers must check for null.
    return nullptr;
  }
  Engine& engine = app->GetEngine();
  engine.GetDevice().SetScreenSize(540, 1170);
  engine.GetScene().CreateNode("SceneDriver").AddComponent<SceneDriver>();
  GameplayController::Shared()->StartGame();
  // The ride has already happened when the function returns.
  engine.RunFixedFrames(seconds);
  return app;
}

}  // namespace gv::bench
