/*
 * Swaps the node's first child, if there is one, for a copy of the template that the tuning data
 * holds for the run's current daily item type.
 */
#include "course/tiles/DailyChallengeItem.h"

#include "core/log/DevLog.h"
#include "core/scene/Scene.h"
#include "course/RunContext.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

void DailyChallengeItem::OnStart() {
  Node& node = GetNode();
  Scene& scene = node.GetScene();
  if (Node* placeholder = node.Child(0)) scene.Destroy(*placeholder);
  const DailyChallengeItemType type = RunContext::Shared().CurrentDailyItemType();
  const Node* item = ConstantsController::Shared().missions.GetDailyChallengeItem(type).prefab.Get();
  // The placeholder has been given up by this point, so a missing template does not bring it back.
  if (item == nullptr) {
    DevLog::Error(node.Name(), "no course template for the daily challenge item; nothing shown");
    return;
  }
  Node& copy = scene.Instantiate(*item, &node);
  copy.SetLocalPlacement(Vec3::Zero(), Quat::Identity(), Vec3::One());
}

}  // namespace gv
