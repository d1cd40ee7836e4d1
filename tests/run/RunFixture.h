#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/GameSetup.h"
#include "app/SceneDriver.h"
#include "core/animation/Animator.h"
#include "audio/SoundPlayer.h"
#include "core/engine/Engine.h"
#include "core/physics/PhysicsWorld.h"
#include "core/scene/Scene.h"
#include "persistence/GameData.h"
#include "progression/DailyChallengeReports.h"
#include "progression/MissionReports.h"
#include "run/control/GameplayController.h"
#include "run/control/SceneController.h"
#include "run/skater/Player.h"
#include "run/tuning/ConstantsController.h"
#include "tests/run/TestCourse.h"

namespace gv::test {

inline constexpr float kStep = 1.0f / 60.0f;

/// The main scene on a test course: the shipped scene template with a TestCourse on its course
/// node and the geometry of a course template under it. Call-outs (sound, missions, stock) go to
/// recorders owned by the fixture.
class RunFixture : public ::testing::Test {
 protected:
  RunFixture() { StartEngine(); }

  void StartEngine(uint64_t seed = 7) {
    engine.reset();
    sounds = {};
    missions = {};
    daily = {};
    EngineConfig config;
    config.seed = seed;
    config.overlayRoot = GV_RUN_TEST_DATA;
    engine = std::make_unique<Engine>(std::move(config));
    game::InstallGame(*engine);
    SoundPlayer::Install(&sounds);
    MissionReports::Install(&missions);
    DailyChallengeReports::Install(&daily);
  }

  /// Builds the scene with the course template's geometry (or none) and sets it up.
  void Load(std::string_view courseTemplate = "test/courses/flat") {
    Scene& scene = engine->GetScene();
    Node& root = scene.Instantiate(*engine->Templates().Get("scenes/main"));
    Node* courseNode = root.Find("Gameplay/Course");
    course = &courseNode->AddComponent<TestCourse>();
    if (!courseTemplate.empty()) scene.Instantiate(*engine->Templates().Get(courseTemplate), courseNode);
    scene.CreateNode("Driver").AddComponent<SceneDriver>();
    SceneController::Shared()->Setup();
    run = GameplayController::Shared();
    skater = run->player.Get();
  }

  /// A solid box on the course (it scrolls with it), centred at a world position.
  BoxVolume& AddBox(const std::string& name, Vec3 center, Vec3 size, std::string tag = {}, Vec3 euler = {}) {
    Node& courseNode = course->GetNode();
    Node& node = engine->GetScene().CreateNode(name, &courseNode);
    node.SetLocalPlacement(center - courseNode.WorldPosition(), Quat::Euler(euler), Vec3::One());
    BoxVolume& box = node.AddComponent<BoxVolume>();
    box.size = size;
    box.tag = std::move(tag);
    return box;
  }

  void Steps(int count) { engine->RunFixedFrames(count * (1.0 / 60.0)); }
  void Seconds(double seconds) { engine->RunFixedFrames(seconds); }

  /// Starts the run and rides until the start animation has played and jumps are accepted.
  void StartRunning() {
    run->StartGame();
    for (int i = 0; i < 180 && !skater->mover.controlsActivated; ++i) Steps(1);
    ASSERT_TRUE(skater->mover.controlsActivated) << "the start state was never entered";
  }

  SkaterMover& Motion() { return skater->mover; }
  PlayerAnimations& Animations() { return skater->animations; }
  Animator& CharacterAnimator() { return *skater->animations.characterAnimator.Get(); }
  ConstantsController& Constants() { return ConstantsController::Shared(); }

  // The recorders outlive the engine, which uninstalls them on teardown.
  SoundRecorder sounds;
  MissionReportRecorder missions;
  DailyChallengeRecorder daily;
  std::unique_ptr<Engine> engine;
  TestCourse* course = nullptr;
  GameplayController* run = nullptr;
  Player* skater = nullptr;
};

}  // namespace gv::test
