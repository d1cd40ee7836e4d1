#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/animation/AnimationSystem.h"
#include "core/engine/Engine.h"
#include "core/graphics/RegisterGraphicsComponents.h"
#include "core/physics/PhysicsWorld.h"
#include "core/ui/RegisterUiComponents.h"
#include "course/CourseComponents.h"
#include "course/RunContext.h"
#include "course/streaming/EnvironmentController.h"
#include "run/control/RunComponents.h"
#include "run/rivals/CPUPlayer.h"
#include "run/skater/SkaterStateBehaviours.h"
#include "run/tuning/ConstantsController.h"
#include "tests/support/FailOnDevLogErrors.h"
#include "ui/framework/RegisterFrameworkComponents.h"

namespace gv::testing {

/// A skater the test moves by hand: a box of the world's skater size with its feet at `position`.
class FakeSkater final : public CourseSkater {
 public:
  Vec3 position;
  Vec3 targetVelocity{0, 0, 30};
  Bounds lastBounds;
  bool lost = false;
  float energy = 1.0f;
  float distance = 0.0f;

  Vec3 Position() const override { return position; }
  Bounds CollisionBounds() const override { return Bounds(position + Vec3(0, 1.2f, 0), {1.2f, 2.4f, 1.2f}); }
  Bounds LastBounds() const override { return lastBounds; }
  void MoveBodyX(float dx) override { position.x += dx; }
  bool HasLost() const override { return lost; }
  Vec3 Velocity() const override { return targetVelocity; }
  Vec3 TargetVelocity() const override { return targetVelocity; }
  float EnergyFill() const override { return energy; }
  float DistanceTraveled() const override { return distance; }
};

/// The run as the course sees it, with every answer settable.
class FakeRun final : public RunContext {
 public:
  bool paused = false;
  float timeScale = 1.0f;
  float lastPowerupZ = -1e9f;
  float lastDailyChallengeZ = -1e9f;
  CourseSkater* skater = nullptr;
  Node* cameraPivot = nullptr;
  DailyChallengeItemType dailyItem = DailyChallengeItemType::Food0;

  bool IsPaused() const override { return paused; }
  float GameTimeScale() const override { return timeScale; }
  float& LastPowerupZ() override { return lastPowerupZ; }
  float& LastDailyChallengeZ() override { return lastDailyChallengeZ; }
  CourseSkater* MainSkater() override { return skater; }
  Node* CameraPivot() override { return cameraPivot; }
  DailyChallengeItemType CurrentDailyItemType() const override { return dailyItem; }
};

/// A fresh game with the course's and the drawing components registered, a "Constants" node holding the tuning
/// data and an installed FakeRun. Templates are added from text.
class CourseTest : public ::testing::Test {
 protected:
  CourseTest() {
    RegisterTuningComponents(engine.Registry());
    RegisterPhysicsComponents(engine.Registry());
    RegisterGraphicsComponents(engine.Registry());
    RegisterCourseComponents(engine.Registry());
    Node& constants = engine.GetScene().CreateNode("Constants");
    constants.AddComponent<ConstantsController>();
    RunContext::Install(&run);
  }
  ~CourseTest() override { RunContext::Uninstall(&run); }

  ConstantsController& Constants() { return ConstantsController::Shared(); }

  TemplateRef AddTemplate(std::string_view name, std::string_view json) {
    engine.Templates().AddFromText(name, json);
    return engine.Templates().Ref(name);
  }
  Node& Spawn(std::string_view name, std::string_view json) {
    return engine.GetScene().Instantiate(*engine.Templates().AddFromText(name, json));
  }
  /// Runs the pending starts and one fixed step of every component.
  void FixedStep() { engine.RunFixedFrames(1.0 / 60.0); }

  Engine engine;
  FakeRun run;
  FakeSkater skater;
};

/// A fresh game on the shipped data: the real tuning modules from data/tuning and the real tile
/// templates, a FakeRun with its skater installed, and a course controller ready to lay tiles.
class ShippedCourseTest : public ::testing::Test {
 protected:
  ShippedCourseTest() {
    RegisterTuningComponents(engine.Registry());
    RegisterPhysicsComponents(engine.Registry());
    RegisterCourseComponents(engine.Registry());
    // The shipped modules also name the skater, board and rival templates and interface rows,
    // which need the readers of the drawers, the run, the rivals, the animators and the interface.
    RegisterGraphicsComponents(engine.Registry());
    RegisterRunComponents(engine.Registry());
    RegisterRivalComponents(engine.Registry());
    RegisterUiComponents(engine.Registry());
    RegisterFrameworkComponents(engine.Registry());
    RegisterSkaterBehaviours(engine.AddSystem(std::make_unique<AnimationSystem>(engine)).Behaviours());
    // Read from a template so that the tuning modules come from data/tuning.
    engine.GetScene().Instantiate(*engine.Templates().AddFromText(
        "test/constants", R"({"name": "Constants", "components": [{"type": "ConstantsController"}]})"));
    RunContext::Install(&run);
    run.skater = &skater;
    course = &engine.GetScene().CreateNode("Course").AddComponent<EnvironmentController>();
  }
  ~ShippedCourseTest() override { RunContext::Uninstall(&run); }

  // First, so that it looks from before the data is read until everything is gone again.
  FailOnDevLogErrors noErrors;
  Engine engine;
  FakeRun run;
  FakeSkater skater;
  EnvironmentController* course = nullptr;
};

}  // namespace gv::testing
