/*
 * Replaces a holder's children with one alternative. Choose() uses only the world list when that
 * has entries, and otherwise draws at random from the general list.
 */
#include "course/tiles/ObstacleVariant.h"

#include "core/log/DevLog.h"
#include "core/random/Random.h"
#include "core/scene/Scene.h"
#include "course/streaming/EnvironmentController.h"

namespace gv {

void ObstacleVariant::Load() {
  Node& holder = GetNode();
  Scene& scene = holder.GetScene();
  // The loop runs over a local copy of the list, so destroying a child cannot disturb the
  // iteration.
  const std::vector<Node*> authored = holder.Children();
  for (Node* child : authored) scene.Destroy(*child);
  DevLog::Trace(holder.Name());

  const Node* chosen = Choose();
  if (chosen == nullptr) {
    DevLog::Error(holder.Name(), "ObstacleVariant has no variant for the current world; left empty");
    return;
  }
  Node& copy = scene.Instantiate(*chosen, &holder);
  copy.SetLocalPlacement(Vec3::Zero(), Quat::Identity(), Vec3::One());
  DevLog::Trace("Load");
}

const Node* ObstacleVariant::Choose() const {
  if (worldVariants.empty()) {
    if (variants.empty()) return nullptr;
    return variants[static_cast<size_t>(Random::Shared().Range(static_cast<int>(variants.size())))].Get();
  }
  const EnvironmentController* course = EnvironmentController::Shared();
  // Without a course controller the choice is made as for World1.
  const WorldType world = course != nullptr ? course->currentEnvironment.type : WorldType::World1;
  for (const ObstacleWorldVariant& entry : worldVariants) {
    if (entry.worldType == world) return entry.variantPrefab.Get();
  }
  // The general list is no fallback here: a world without an entry gets nothing. Where a world is
  // listed twice, the first entry wins.
  return nullptr;
}

}  // namespace gv
