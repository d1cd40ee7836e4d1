#include <chrono>
#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/sim/SimOptions.h"
#include "core/animation/AnimationSystem.h"
#include "core/engine/Engine.h"
#include "core/log/DevLog.h"
#include "core/physics/PhysicsWorld.h"
#include "run/tuning/ConstantsController.h"

int main(int argc, char** argv) {
  using namespace gv;
  std::string error;
  const auto options = sim::ParseSimOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::cerr << "grindvale-sim: " << error << "\n" << sim::SimUsage();
    return 2;
  }
  if (options->help) {
    std::cout << sim::SimUsage();
    return 0;
  }

  EngineConfig config;
  config.seed = options->seed;
  Engine engine(std::move(config));
  RegisterPhysicsComponents(engine.Registry());
  RegisterTuningComponents(engine.Registry());
  // Animation before physics: state behaviours act before the step's contact callbacks.
  engine.AddSystem(std::make_unique<AnimationSystem>(engine));
  engine.AddSystem(std::make_unique<PhysicsWorld>(engine.GetScene()));
  if (const Node* main = engine.Templates().Get("scenes/main")) {
    engine.GetScene().Instantiate(*main);
  }

  const auto wallStart = std::chrono::steady_clock::now();
  engine.RunFixedFrames(options->seconds);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;

  nlohmann::ordered_json out;
  out["seed"] = options->seed;
  out["simulatedSeconds"] = engine.GetTime().TimeSinceStart();
  out["frames"] = engine.GetTime().FrameCount();
  out["fixedSteps"] = engine.GetTime().FixedStepCount();
  out["wallSeconds"] = wall.count();
  std::cout << out.dump() << "\n";
  return 0;
}
