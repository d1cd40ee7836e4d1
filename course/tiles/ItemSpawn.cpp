/*
 * On start, draws one template, notes its index under itemID in a map shared by the spawners,
 * copies the template beside the spawner and destroys the spawner's own node.
 */
#include "course/tiles/ItemSpawn.h"

#include "core/engine/SharedSlot.h"
#include "core/log/DevLog.h"
#include "core/random/Random.h"
#include "core/scene/Scene.h"

namespace gv {

std::map<int, int>& ItemSpawn::ItemSelections() {
  static std::map<int, int> selections;
  // Emptied with the engine, so that a second game in the same process replays the first.
  static const bool registered = (detail::RegisterSharedReset([] { selections.clear(); }), true);
  (void)registered;
  return selections;
}

int ItemSpawn::ChooseIndex() const {
  const int count = static_cast<int>(itemPrefabs.size());
  Random& random = Random::Shared();
  const auto last = ItemSelections().find(itemID);
  if (preventDuplicates && last != ItemSelections().end()) return random.RangeDiffering(count, last->second);
  return random.Range(count);
}

void ItemSpawn::OnStart() {
  Node& node = GetNode();
  Scene& scene = node.GetScene();
  if (itemPrefabs.empty()) {
    DevLog::Error(node.Name(), "ItemSpawn.itemPrefabs is empty; the spawner is removed");
  } else {
    const int index = ChooseIndex();
    // Noted even when preventDuplicates is off, and before the template is resolved. What is kept
    // is an index, so spawners that share an itemID need the same list order for it to mean the
    // same item.
    ItemSelections()[itemID] = index;
    if (const Node* item = itemPrefabs[static_cast<size_t>(index)].Get()) {
      // The copy goes under the parent, not under this node, so that it outlives the spawner
      // destroyed below.
      Node& copy = scene.Instantiate(*item, node.Parent());
      copy.SetLocalPlacement(Vec3::Zero(), Quat::Identity(), Vec3::One());
    }
  }
  scene.Destroy(node);
}

}  // namespace gv
