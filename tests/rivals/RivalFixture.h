#pragma once

#include "core/scene/Scene.h"
#include "course/tiles/CPUCheckpoint.h"
#include "run/rivals/CPUPlayer.h"
#include "tests/run/RunFixture.h"

namespace gv::test {

/// The run fixture with real rivals made from the shipped rival template.
class RivalFixture : public RunFixture {
 protected:
  /// A rival made and placed as the run controller places one, already in its list.
  CPUPlayer& AddRival(Vec3 position) {
    const Node* prefab = Constants().cpuPlayer.prefab.Get();
    EXPECT_NE(prefab, nullptr) << "the rival module names the rival template";
    Node& node = engine->GetScene().Instantiate(*prefab, &run->GetNode());
    auto& rival = *node.GetComponent<CPUPlayer>();
    rival.Setup();
    rival.SetVerticalSpeed(1.0f);
    node.SetWorldPosition(position);
    run->Spawner().AddRival(node);
    return rival;
  }

  /// A rival standing on the course at position, already rolling forward at speed along a
  /// checkpoint with one path at pathX.
  CPUPlayer& RidingRival(Vec3 position, float pathX, float speed = 25.0f) {
    CPUPlayer& rival = AddRival(position);
    Steps(10);  // lands on the course
    Node& marker = engine->GetScene().CreateNode("Checkpoint", &TileAt(position.z));
    marker.SetWorldPosition({0.0f, 0.0f, position.z - 1.0f});
    auto& checkpoint = marker.AddComponent<CPUCheckpoint>();
    checkpoint.paths = {pathX};
    checkpoint.length = 400.0f;
    rival.FollowCheckpoint(checkpoint, 0);
    rival.StartRunning();
    const Vec3 velocity = rival.mover.Velocity();
    rival.mover.SetForwardSpeed(speed);
    rival.mover.SetVelocity({velocity.x, velocity.y, speed});
    return rival;
  }
};

}  // namespace gv::test
