/*
 * Places computer rivals on new course tiles, steps them and removes them once they fall behind.
 * Two lists of scene references carry the state: rivals and checkpoints. A new tile adds its
 * checkpoints and may spawn rivals at its markers. The fixed step then drops stale checkpoints,
 * moves each rival, gives one without a path a checkpoint behind it, and destroys or starts rivals
 * by their z. References are resolved at each use, since a node can go away between calls.
 */
#include "run/control/RivalSpawner.h"

#include "core/log/DevLog.h"
#include "core/random/Random.h"
#include "core/scene/Scene.h"
#include "course/streaming/EnvironmentController.h"
#include "course/tiles/CPUCheckpoint.h"
#include "course/tiles/CPUMarker.h"
#include "course/tiles/EnvironmentTile.h"
#include "run/control/RivalSkater.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

namespace {

// A new rival is put this far above its marker's point and drops onto the course.
const Vec3 kRivalDropHeight{0.0f, 0.2f, 0.0f};

RivalSkater* RivalOn(const Node* node) { return node != nullptr ? node->GetComponent<RivalSkater>() : nullptr; }

}  // namespace

// Built afresh on each call. Entries that no longer resolve are skipped here but stay listed until
// the next fixed step erases them.
std::vector<RivalSkater*> RivalSpawner::Rivals() const {
  std::vector<RivalSkater*> rivals;
  for (const NodeRef& node : cpuPlayers) {
    if (RivalSkater* rival = RivalOn(node.Get())) rivals.push_back(rival);
  }
  return rivals;
}

void RivalSpawner::AddRival(Node& node) { cpuPlayers.emplace_back(&node); }

void RivalSpawner::SetupRivals() {
  for (RivalSkater* rival : Rivals()) rival->Setup();
}

// Goes through the nodes rather than Rivals(), so a listed node without a rival component is
// destroyed too. The checkpoints stay listed.
void RivalSpawner::DestroyRivals() {
  for (const NodeRef& node : cpuPlayers) {
    if (Node* n = node.Get()) n->GetScene().Destroy(*n);
  }
  cpuPlayers.clear();
}

void RivalSpawner::SetPlaybackSpeed(float speed) {
  for (RivalSkater* rival : Rivals()) rival->SetAnimationPlaybackSpeed(speed);
}

void RivalSpawner::MoveWithScene(const Vec3& amount) {
  for (RivalSkater* rival : Rivals()) rival->MoveWithScene(amount);
}

// ---- placing rivals on a new tile ----

void RivalSpawner::OnTileCreated(const EnvironmentTile& tile, Node& parent) {
  // Checkpoints are taken before the rival limit can end the call, because rivals already riding
  // need the paths of a full tile as well.
  for (const CompRef<CPUCheckpoint>& checkpoint : tile.cpuCheckpoints) {
    if (checkpoint) cpuCheckpoints.push_back(checkpoint);
  }
  const CPUPlayerDataModule& tuning = ConstantsController::Shared().cpuPlayer;
  int ahead = RivalsAhead();
  for (const CompRef<CPUMarker>& ref : tile.cpuMarkers) {
    if (ahead >= tuning.maxCPUCount) return;
    const CPUMarker* marker = ref.Get();
    if (marker == nullptr) continue;
    if (marker->potentialPoints.empty()) {
      DevLog::Error(marker->GetNode().Name(), "a rival marker without potentialPoints; skipped");
      continue;
    }
    // The offset is added without the marker's rotation: a marker at (2, 0, 100) with point (1, 0,
    // 5) gives (3, 0.2, 105). Markers skipped above draw no random number, so moving those checks
    // would shift later draws.
    const Vec3 point = marker->potentialPoints[static_cast<size_t>(
        Random::Shared().Range(static_cast<int>(marker->potentialPoints.size())))];
    if (!SpawnRival(point + marker->GetNode().WorldPosition() + kRivalDropHeight, parent)) return;
    ++ahead;
  }
}

int RivalSpawner::RivalsAhead() const {
  const auto counterDistance = static_cast<float>(ConstantsController::Shared().cpuPlayer.cpuCounterDist);
  int ahead = 0;
  for (const RivalSkater* rival : Rivals()) {
    // Rivals at or before the distance free their place: with a distance of 20, rivals at 15, 20
    // and 40 count as one. More rivals than maxCPUCount can therefore exist at once.
    if (rival->ReferenceZ() > counterDistance) ++ahead;
  }
  return ahead;
}

bool RivalSpawner::SpawnRival(const Vec3& position, Node& parent) {
  const Node* prefab = ConstantsController::Shared().cpuPlayer.prefab.Get();
  if (prefab == nullptr) {
    DevLog::Error("tuning/cpuPlayer.json", "prefab: none; no rival is placed");
    return false;
  }
  Node& node = parent.GetScene().Instantiate(*prefab, &parent);
  auto* rival = node.GetComponent<RivalSkater>();
  if (rival == nullptr) {
    DevLog::Error(node.Name(), "the rival prefab has no rival component; no rival is placed");
    node.GetScene().Destroy(node);
    return false;
  }
  rival->Setup();
  rival->SetVerticalSpeed(1.0f);
  node.SetWorldPosition(position);
  cpuPlayers.emplace_back(&node);
  return true;
}

// ---- every fixed step ----

void RivalSpawner::FixedUpdateFrame(float stepTime, bool skaterRunning, const EnvironmentController* course) {
  DropPassedCheckpoints();
  const float minZ = ConstantsController::Shared().environment.minZ;
  const float startZ = ConstantsController::Shared().cpuPlayer.moveStartDistanceZ;
  // The index advances only past a kept rival, since erasing moves the next one into the same
  // place.
  for (size_t i = 0; i < cpuPlayers.size();) {
    Node* node = cpuPlayers[i].Get();
    RivalSkater* rival = RivalOn(node);
    if (rival == nullptr) {
      cpuPlayers.erase(cpuPlayers.begin() + static_cast<long>(i));
      continue;
    }
    rival->FixedUpdateFrame(stepTime);
    if (!rival->HasCheckpoint() && course != nullptr) AssignCheckpoint(*rival, node->WorldPosition().z, *course);
    const float z = rival->ReferenceZ();
    if (z < minZ) {
      node->GetScene().Destroy(*node);
      cpuPlayers.erase(cpuPlayers.begin() + static_cast<long>(i));
      continue;
    }
    // A rival in range before the skater runs is not lost; the test repeats every step.
    if (z < startZ && !rival->IsRunning() && skaterRunning) rival->StartRunning();
    ++i;
  }
}

void RivalSpawner::DropPassedCheckpoints() {
  const float minZ = ConstantsController::Shared().environment.minZ;
  // Runs backwards so that erasing an entry does not shift those still to be checked.
  for (size_t i = cpuCheckpoints.size(); i-- > 0;) {
    const CPUCheckpoint* checkpoint = cpuCheckpoints[i].Get();
    if (checkpoint == nullptr || checkpoint->GetNode().WorldPosition().z < minZ) {
      cpuCheckpoints.erase(cpuCheckpoints.begin() + static_cast<long>(i));
    }
  }
}

void RivalSpawner::AssignCheckpoint(RivalSkater& rival, float rivalZ, const EnvironmentController& course) {
  if (cpuCheckpoints.empty()) return;
  for (const CompRef<EnvironmentTile>& ref : course.activeTiles) {
    const EnvironmentTile* tile = ref.Get();
    if (tile == nullptr) continue;
    const float tileZ = tile->GetNode().WorldPosition().z;
    if (!(tileZ < rivalZ && rivalZ < tileZ + tile->length)) continue;
    CPUCheckpoint* behind = nullptr;
    for (const CompRef<CPUCheckpoint>& checkpoint : cpuCheckpoints) {
      CPUCheckpoint* candidate = checkpoint.Get();
      // The last match in list order wins, not the nearest by comparison: checkpoints listed at
      // 10, 40 and 90 give a rival at 60 the one at 40. This relies on tiles adding them from near
      // to far.
      if (candidate != nullptr && candidate->GetNode().WorldPosition().z < rivalZ) behind = candidate;
    }
    if (behind == nullptr) continue;
    if (behind->paths.empty()) {
      DevLog::Error(behind->GetNode().Name(), "rival checkpoint without paths; not followed");
      continue;
    }
    rival.FollowCheckpoint(*behind, Random::Shared().Range(static_cast<int>(behind->paths.size())));
  }
}

void RivalSpawner::VisitRefs(RefVisitor& visitor) {
  visitor.Visit(cpuPlayers);
  visitor.Visit(cpuCheckpoints);
}

}  // namespace gv
