#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "core/scene/Handles.h"

namespace gv {
class GameplayController;
}

namespace gv::sim {

/// What a simulated run did with its rivals, found by watching the run controller's rival list
/// after every fixed step: how many were placed, the most riding at once, how many crashed, how
/// many were removed, and the most seen lying well behind the course's minZ (which the run
/// controller should never leave there).
class RivalTally {
 public:
  void Observe(const GameplayController& run);
  /// {"spawned": n, "maxRunning": n, "crashed": n, "removed": n, "inScene": n, "maxLeftBehind": n}
  nlohmann::ordered_json Summary() const;

 private:
  std::vector<NodeId> present_;  ///< rivals in the list after the last step
  std::vector<NodeId> crashed_;  ///< those of them already counted as crashed
  int spawned_ = 0;
  int maxRunning_ = 0;
  int crashedCount_ = 0;
  int removed_ = 0;
  int maxLeftBehind_ = 0;
};

}  // namespace gv::sim
