#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "app/common/GameApp.h"
#include "app/common/SceneDriver.h"
#include "audio/SoundPlayer.h"
#include "core/animation/Animator.h"
#include "core/math/Trig.h"
#include "core/engine/Engine.h"
#include "core/physics/PhysicsWorld.h"
#include "core/scene/Scene.h"
#include "course/streaming/EnvironmentController.h"
#include "course/tiles/EnvironmentTile.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "progression/MissionsController.h"
#include "run/control/GameplayController.h"
#include "run/control/SceneController.h"
#include "run/skater/Player.h"
#include "run/tuning/ConstantsController.h"

namespace gv::test {

inline constexpr float kStep = 1.0f / 60.0f;

/// The slots of the missions every run test starts with, so reports can be read back.
enum MissionSlot { kTravelSlot = 0, kBailSlot = 1, kPointsSlot = 2 };

/// The shipped main scene riding the test course: tests/run/data overlays the environment with
/// a start tile, a revive tile and a plain regular tile, all floor between side walls. Sounds go
/// to a recorder owned by the fixture; missions are a travel, a bail and a points mission.
class RunFixture : public ::testing::Test {
 protected:
  RunFixture() { StartEngine(); }

  /// A fresh game; `overlay` empty rides the shipped course.
  void StartEngine(uint64_t seed = 7, std::string overlay = GV_RUN_TEST_DATA) {
    engine = nullptr;
    app.reset();
    sounds = {};
    shifted = Vec3::Zero();
    GameAppConfig config;
    config.seed = seed;
    config.overlayRoot = std::move(overlay);
    app = std::make_unique<GameApp>(std::move(config));
    engine = &app->GetEngine();
    SoundPlayer::Install(&sounds);
    GameData& saved = *GameData::Shared();
    DB::BatchSave(saved, [&] {
      saved.MissionsData.SetValue("0", "12|2|1000000|0");
      saved.MissionsData.SetValue("1", "11|2|1000|0");
      saved.MissionsData.SetValue("2", "1|2|100000000|0");
    });
  }

  /// Builds and sets up the main scene, driven from the engine loop as the menu would.
  void Load() {
    app->LoadScene();
    app->SetUpRuns();
    engine->GetScene().CreateNode("Driver").AddComponent<SceneDriver>();
    run = GameplayController::Shared();
    skater = run->player.Get();
    course = run->Course();
    skater->SceneShouldMove.Subscribe([this](Vec3 amount) { shifted += amount; });
  }

  /// A solid box centred at a world position, on the tile there so it scrolls with the course.
  BoxVolume& AddBox(const std::string& name, Vec3 center, Vec3 size, std::string tag = {}, Vec3 euler = {}) {
    Node& parent = TileAt(center.z);
    Node& node = engine->GetScene().CreateNode(name, &parent);
    node.SetLocalPlacement(center - parent.WorldPosition(), Quat::Euler(euler), Vec3::One());
    BoxVolume& box = node.AddComponent<BoxVolume>();
    box.size = size;
    box.tag = std::move(tag);
    return box;
  }
  /// A slope rising at `degrees` whose top surface starts on the floor at z = nearEdgeZ.
  BoxVolume& AddSlope(float nearEdgeZ, float degrees, float length, std::string tag) {
    const float radians = degrees * trig::kDegToRad;
    const Vec3 along{0.0f, trig::Sinf(radians), trig::Cosf(radians)};
    const Vec3 normal{0.0f, trig::Cosf(radians), -trig::Sinf(radians)};
    const Vec3 center = Vec3{0.0f, 0.0f, nearEdgeZ} + along * (length / 2) - normal * 0.5f;
    return AddBox("Slope", center, {8.0f, 1.0f, length}, std::move(tag), {-degrees, 0.0f, 0.0f});
  }

  /// Runs until the skater leaves the ground after a jump and lands again; returns the peak
  /// height of its feet above where it took off and the time it spent in the air.
  std::pair<float, float> JumpAndLand() {
    const float takeOff = skater->Position().y;
    run->MovePlayerUp();
    float peak = 0.0f;
    int airSteps = 0;
    for (int i = 0; i < 300 && (airSteps == 0 || !Motion().TouchedFloor()); ++i) {
      Steps(1);
      peak = std::max(peak, skater->Position().y - takeOff);
      if (!Motion().TouchedFloor()) ++airSteps;
    }
    return {peak, static_cast<float>(airSteps) * kStep};
  }
  Node& TileAt(float z) {
    for (const auto& ref : course->activeTiles) {
      EnvironmentTile* tile = ref.Get();
      const float start = tile->GetNode().WorldPosition().z;
      if (z >= start && z < start + tile->length) return tile->GetNode();
    }
    return course->activeTiles.back().Get()->GetNode();
  }
  /// The first tile of the course: its name and where it starts.
  const Node& FirstTile() const { return course->activeTiles.front().Get()->GetNode(); }

  void Steps(int count) { engine->RunFixedFrames(count * (1.0 / 60.0)); }
  /// The run takes the skater's inputs at the start of its next tick: a frame of no time lets
  /// them act without moving anything on.
  void TakeInputs() { engine->RunFrame(0.0); }
  void Seconds(double seconds) { engine->RunFixedFrames(seconds); }

  /// Starts the run and rides until the start animation has played and jumps are accepted.
  void StartRunning() {
    run->StartGame();
    for (int i = 0; i < 180 && !skater->mover.ControlsActivated(); ++i) Steps(1);
    ASSERT_TRUE(skater->mover.ControlsActivated()) << "the start state was never entered";
  }

  int MissionProgress(MissionSlot slot) { return MissionsController::Shared().GetMission(slot)->progress; }
  SkaterMover& Motion() { return skater->mover; }
  PlayerAnimations& Animations() { return skater->animations; }
  Animator& CharacterAnimator() { return *skater->animations.characterAnimator.Get(); }
  ConstantsController& Constants() { return ConstantsController::Shared(); }

  // The recorder outlives the engine, which uninstalls it on teardown.
  SoundRecorder sounds;
  std::unique_ptr<GameApp> app;
  Engine* engine = nullptr;
  EnvironmentController* course = nullptr;
  GameplayController* run = nullptr;
  Player* skater = nullptr;
  Vec3 shifted;  ///< every scene shift the skater asked for since Load
};

}  // namespace gv::test
