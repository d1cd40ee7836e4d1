/*
 * Shifts the tiles in one pass and prunes the list as it goes.
 */
#include "course/streaming/LaidTiles.h"

#include <cstddef>

#include "core/scene/Scene.h"
#include "course/tiles/EnvironmentTile.h"

namespace gv {

void ShiftLaidTiles(Scene& scene, std::vector<CompRef<EnvironmentTile>>& tiles, const Vec3& amount, float minZ) {
  // Runs from the back so that erasing an entry moves only those already handled.
  for (size_t i = tiles.size(); i-- > 0;) {
    EnvironmentTile* tile = tiles[i].Get();
    if (tile == nullptr) {
      tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    Node& node = tile->GetNode();
    node.SetLocalPosition(node.LocalPosition() + amount);
    // Tested after the move: with minZ -30, a tile of length 60 goes once its z drops below -90.
    if (minZ > node.LocalPosition().z + tile->length) {
      scene.Destroy(node);
      tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

}  // namespace gv
