/*
 * Fills a line with copies of the shared coin template, parented to the given node.
 */
#include "course/tiles/CoinLinePattern.h"

#include <string>

#include "core/log/DevLog.h"
#include "core/scene/Scene.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

namespace {
// A runaway length (a typo of a few zeros) must not stall the frame that lays the tile.
constexpr int kMaxCoinsPerLine = 400;
}  // namespace

void GenerateCoinLine(Node& node, float length, float spacing, float height) {
  const Node* coin = ConstantsController::Shared().upgrades.coinPrefab.Get();
  if (coin == nullptr) {
    DevLog::Error(node.Name(), "no coin template (upgrades.coinPrefab); coin line left empty");
    return;
  }
  // A zero step would never advance the loop below; the negated test catches NaN as well.
  if (!(spacing > 0.0f)) {
    DevLog::Error(node.Name(), "coin line spacing is not positive; 1 is used");
    spacing = 1.0f;
  }
  const Vec3 origin = node.WorldPosition();
  Scene& scene = node.GetScene();
  int placed = 0;
  // Both ends count: length 10 with spacing 2.5 gives five coins, at 0 to 10. A negative length
  // gives none.
  for (float s = 0.0f; s <= length; s += spacing) {
    if (++placed > kMaxCoinsPerLine) {
      DevLog::Error(node.Name(), "coin line longer than " + std::to_string(kMaxCoinsPerLine) + " coins; cut short");
      return;
    }
    Node& copy = scene.Instantiate(*coin, &node);
    // Set in world space, so the line runs along world z however the node is turned.
    copy.SetWorldPosition({origin.x, origin.y + height, origin.z + s});
  }
}

}  // namespace gv
