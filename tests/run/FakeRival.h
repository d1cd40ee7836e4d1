#pragma once

#include <vector>

#include "core/scene/Component.h"
#include "core/scene/Node.h"
#include "course/tiles/CPUCheckpoint.h"
#include "run/control/RivalSkater.h"

namespace gv::test {

/// A rival that only records what the run controller does with it; its node is its body.
class FakeRival final : public ComponentOf<FakeRival>, public RivalSkater {
 public:
  static constexpr std::string_view kTypeName = "FakeRival";

  void Setup() override { ++setups; }
  void FixedUpdateFrame(float deltaTime) override { steps.push_back(deltaTime); }
  float ReferenceZ() const override { return GetNode().WorldPosition().z; }
  bool IsRunning() const override { return running; }
  bool HasLost() const override { return lost; }
  bool HasCheckpoint() const override { return static_cast<bool>(checkpoint); }
  void FollowCheckpoint(CPUCheckpoint& followed, int path) override {
    checkpoint = CompRef<CPUCheckpoint>(&followed);
    chosenPath = path;
  }
  void StartRunning() override { running = true; }
  void SetVerticalSpeed(float speed) override { verticalSpeed = speed; }
  void MoveWithScene(const Vec3& amount) override { GetNode().Translate(amount); }
  void SetAnimationPlaybackSpeed(float speed) override { playbackSpeed = speed; }

  int setups = 0;
  std::vector<float> steps;
  bool running = false;
  bool lost = false;  ///< set by a test: the rival has crashed
  float playbackSpeed = 1.0f;
  float verticalSpeed = 0.0f;
  CompRef<CPUCheckpoint> checkpoint;
  int chosenPath = -1;
};

}  // namespace gv::test
