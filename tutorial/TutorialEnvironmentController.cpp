/*
 * Lays the tutorial's one course tile, shifts it and answers questions about it. A reset clears
 * the old tile and lays a new one from the tutorial tuning; re-arming and restart points then look
 * that tile up through activeTiles, so without a laid tile they find nothing.
 */
#include "tutorial/TutorialEnvironmentController.h"

#include "core/log/DevLog.h"
#include "core/random/Random.h"
#include "core/scene/Node.h"
#include "core/scene/Scene.h"
#include "course/streaming/LaidTiles.h"
#include "run/tuning/ConstantsController.h"
#include "tutorial/TutorialTile.h"

namespace gv {

void TutorialEnvironmentController::ResetSetup() {
  RemoveAllTiles();
  // Must be set before laying, which places the tile at lastTileEndZ and then advances it: a minZ
  // of -20 and a length of 500 would leave it at 480.
  lastTileEndZ = ConstantsController::Shared().tutorial.minZ;
  LayCourseTile();
}

void TutorialEnvironmentController::RemoveAllTiles() {
  for (const CompRef<EnvironmentTile>& ref : activeTiles) {
    if (EnvironmentTile* tile = ref.Get()) GetScene().Destroy(tile->GetNode());
  }
  activeTiles.clear();
}

void TutorialEnvironmentController::LayCourseTile() {
  const TemplateRef& prefab = ConstantsController::Shared().tutorial.tilePrefab;
  const Node* source = prefab.Get();
  if (source == nullptr || source->GetComponent<EnvironmentTile>() == nullptr) {
    DevLog::Error("tuning/tutorial.json", "tilePrefab \"" + prefab.name + "\" is not a course tile; the tutorial has no course");
    return;
  }
  Scene& scene = GetScene();
  Node& copy = scene.Instantiate(*source, &GetNode());
  EnvironmentTile& tile = *copy.GetComponent<EnvironmentTile>();
  tile.source = prefab;
  copy.SetLocalPosition({0.0f, 0.0f, lastTileEndZ});
  activeTiles.emplace_back(&tile);
  lastTileEndZ += tile.length;
  // One inner block is drawn at random on each lay and hung under the tile at its origin. This
  // comes before the markers are collected, so that markers inside the block are found too.
  if (!tile.innerPrefabs.empty()) {
    const int chosen = Random::Shared().Range(static_cast<int>(tile.innerPrefabs.size()));
    if (const Node* block = tile.innerPrefabs[static_cast<size_t>(chosen)].Get()) {
      scene.Instantiate(*block, &copy).SetLocalPlacement(Vec3::Zero(), Quat::Identity(), Vec3::One());
    }
  }
  if (TutorialTile* markers = copy.GetComponent<TutorialTile>()) {
    markers->CollectTriggers();
  } else {
    DevLog::Error("templates/" + prefab.name + ".json", "the tutorial course tile has no TutorialTile; no step is taught");
  }
}

void TutorialEnvironmentController::MoveTiles(const Vec3& amount) {
  ShiftLaidTiles(GetScene(), activeTiles, amount, ConstantsController::Shared().environment.minZ);
  // The end moves with the tiles, so it stays the far end of the course; x and y do not affect it.
  lastTileEndZ += amount.z;
}

TutorialTile* TutorialEnvironmentController::CourseTile() const {
  for (const CompRef<EnvironmentTile>& ref : activeTiles) {
    if (const EnvironmentTile* tile = ref.Get()) {
      // References that no longer resolve and tiles without a marker list are passed over.
      if (TutorialTile* markers = tile->GetNode().GetComponent<TutorialTile>()) return markers;
    }
  }
  return nullptr;
}

void TutorialEnvironmentController::RearmTriggers() {
  if (TutorialTile* tile = CourseTile()) tile->RearmTriggersAhead();
}

Node* TutorialEnvironmentController::RestartPoint(std::string_view name) const {
  const TutorialTile* tile = CourseTile();
  Node* point = tile != nullptr ? tile->GetNode().FindChild(name) : nullptr;
  if (point == nullptr) DevLog::Error(GetNode().Name(), "the tutorial course has no restart point \"" + std::string(name) + "\"");
  return point;
}

}  // namespace gv
