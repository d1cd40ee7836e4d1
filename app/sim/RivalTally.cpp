/*
 * Counts rivals placed, crashed and removed by comparing the node ids of each step with those kept
 * from the step before. Observe has to run after every step, since a rival that comes and goes
 * between two calls is not seen. Summary only reports the counts and peaks gathered so far.
 */
#include "app/sim/RivalTally.h"

#include <algorithm>

#include "run/control/GameplayController.h"
#include "run/control/RivalSkater.h"
#include "run/tuning/ConstantsController.h"

namespace gv::sim {

namespace {
// A rival is removed in the step after it passes minZ; one step's scene shift stays well inside this.
constexpr float kRemovalSlack = 2.0f;

bool Contains(const std::vector<NodeId>& ids, NodeId id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
}  // namespace

void RivalTally::Observe(const GameplayController& run) {
  const float minZ = ConstantsController::Shared().environment.minZ;
  std::vector<NodeId> now;
  std::vector<NodeId> crashed;
  int running = 0;
  int leftBehind = 0;
  for (const NodeRef& ref : run.Spawner().RivalNodes()) {
    const Node* node = ref.Get();
    const RivalSkater* rival = node != nullptr ? node->GetComponent<RivalSkater>() : nullptr;
    // A node that is gone or has no RivalSkater is left out of now, so it counts as removed if it
    // was present before.
    if (rival == nullptr) continue;
    const NodeId id = node->Id();
    now.push_back(id);
    if (!Contains(present_, id)) ++spawned_;
    if (rival->IsRunning() && !rival->HasLost()) ++running;
    if (rival->HasLost()) {
      if (!Contains(crashed_, id)) ++crashedCount_;
      crashed.push_back(id);
    }
    if (rival->ReferenceZ() < minZ - kRemovalSlack) ++leftBehind;
  }
  // With 1 and 2 present before and 2 and 3 now, spawned_ and removed_ each grow by one. The kept
  // lists are replaced only after this comparison.
  for (const NodeId id : present_) {
    if (!Contains(now, id)) ++removed_;
  }
  present_ = std::move(now);
  crashed_ = std::move(crashed);
  maxRunning_ = std::max(maxRunning_, running);
  maxLeftBehind_ = std::max(maxLeftBehind_, leftBehind);
}

nlohmann::ordered_json RivalTally::Summary() const {
  nlohmann::ordered_json out;
  out["spawned"] = spawned_;
  out["maxRunning"] = maxRunning_;
  out["crashed"] = crashedCount_;
  out["removed"] = removed_;
  out["inScene"] = present_.size();
  out["maxLeftBehind"] = maxLeftBehind_;
  return out;
}

}  // namespace gv::sim
