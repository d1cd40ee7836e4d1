#pragma once

#include <vector>

#include "core/math/Vec3.h"
#include "core/scene/Refs.h"

namespace gv {

class CPUCheckpoint;
class EnvironmentController;
class EnvironmentTile;
class Node;
class RivalSkater;

/// The rivals of a run and the checkpoints they follow: rivals are placed on the markers of every
/// new tile while few enough are ahead, stepped at the unscaled step length, handed the
/// checkpoint behind them, started once the skater comes near, moved with every scene shift and
/// removed when they fall behind. It owns the rivals' nodes; a checkpoint belongs to its tile and
/// is forgotten once its tile is gone or it falls behind.
class RivalSpawner {
 public:
  /// The rivals still in the scene, in list order.
  std::vector<RivalSkater*> Rivals() const;
  /// Their nodes, in list order (a node may be gone until the next step drops it).
  const std::vector<NodeRef>& RivalNodes() const { return cpuPlayers; }
  /// The checkpoints of the laid tiles, in the order they were laid.
  const std::vector<CompRef<CPUCheckpoint>>& Checkpoints() const { return cpuCheckpoints; }

  /// A rival made elsewhere (a scene that authors one) is owned, stepped and removed from now on.
  void AddRival(Node& node);
  /// Setup() of every rival in the list.
  void SetupRivals();
  /// Takes the tile's checkpoints, then places one rival per marker of the tile, at a random
  /// point of each, while fewer than maxCPUCount are ahead; new rivals go under parent.
  void OnTileCreated(const EnvironmentTile& tile, Node& parent);
  /// One fixed step of the unscaled length stepTime: checkpoints that were removed or fell
  /// behind are dropped, then every rival steps, takes a checkpoint if it has none, and is
  /// removed behind the course or started near the running skater.
  void FixedUpdateFrame(float stepTime, bool skaterRunning, const EnvironmentController* course);
  void MoveWithScene(const Vec3& amount);
  /// 0 holds every rival's animation (the run's pause), 1 plays it.
  void SetPlaybackSpeed(float speed);
  void DestroyRivals();

  /// The rivals and checkpoints are taken on during the run, not authored, but a controller
  /// copied mid-run must keep those of its own copy.
  void VisitRefs(RefVisitor& visitor);

 private:
  /// Rivals further along than the rival module's cpuCounterDist.
  int RivalsAhead() const;
  /// A rival made from the rival template under parent, set up and placed; false (with a log
  /// line) when the template is missing or is not a rival.
  bool SpawnRival(const Vec3& position, Node& parent);
  void DropPassedCheckpoints();
  /// A rival without a checkpoint takes the last one behind it on the tile it rides.
  void AssignCheckpoint(RivalSkater& rival, float rivalZ, const EnvironmentController& course);

  std::vector<NodeRef> cpuPlayers;
  std::vector<CompRef<CPUCheckpoint>> cpuCheckpoints;
};

}  // namespace gv
