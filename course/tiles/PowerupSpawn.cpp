/*
 * Draws one template at random and places its copy under this node, raised by height.
 */
#include "course/tiles/PowerupSpawn.h"

#include "core/log/DevLog.h"
#include "core/random/Random.h"
#include "core/scene/Scene.h"

namespace gv {

void PowerupSpawn::Spawn() {
  if (powerupPrefabs.empty()) {
    DevLog::Error(GetNode().Name(), "PowerupSpawn.powerupPrefabs is empty; nothing spawned");
    return;
  }
  const TemplateRef& chosen = powerupPrefabs[static_cast<size_t>(Random::Shared().Range(static_cast<int>(powerupPrefabs.size())))];
  // An entry that tests false spawns nothing, without the error an empty list logs.
  if (!chosen) return;
  Node& copy = GetScene().Instantiate(*chosen.Get(), &GetNode());
  copy.SetLocalPosition({0.0f, height, 0.0f});
}

}  // namespace gv
