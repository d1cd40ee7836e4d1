/*
 * Copies mission and daily-challenge state from the shared controllers into the widgets it is
 * handed, and keeps nothing between calls. ShowMission() overwrites a panel in place, while
 * ShowChallengeItem() destroys the old icon and instantiates a new one, so it suits a change of
 * challenge better than a call on each frame.
 */
#include "ui/screens/objectives/ObjectivesDisplay.h"

#include <string>

#include "core/log/DevLog.h"
#include "core/scene/Node.h"
#include "core/scene/Scene.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiText.h"
#include "progression/DailyChallengeController.h"
#include "progression/MissionsController.h"
#include "run/tuning/ConstantsController.h"
#include "ui/framework/widgets/ItemViews.h"

namespace gv::objectives_display {

void ShowMission(int slot, MissionsItemPanel& panel) {
  const MissionsController& missions = MissionsController::Shared();
  if (UiText* text = panel.descriptionText.Get()) text->text = missions.GetMissionDescription(slot);
  if (UiText* text = panel.prizeText.Get()) text->text = std::to_string(missions.GetCoinRewardForMission(slot));
  if (RectTransform* fill = panel.barFill.Get()) {
    Node& bar = fill->GetNode();
    const Vec3& scale = bar.LocalScale();
    // Progress goes into x alone, so 0.5 halves the bar's width and leaves its height as it was.
    bar.SetLocalScale({missions.GetMissionProgress(slot), scale.y, scale.z});
  }
}

void ShowChallengeItem(RectTransform* itemRoot) {
  if (itemRoot == nullptr) return;
  Node& root = itemRoot->GetNode();
  Scene& scene = root.GetScene();
  while (Node* child = root.Child(0)) scene.Destroy(*child);
  const DailyChallengeItemType type = DailyChallengeController::Shared().GetCurrentItemType();
  const TemplateRef& icon = ConstantsController::Shared().missions.GetDailyChallengeItem(type).prefabUI;
  if (icon.Get() == nullptr) {
    // The previous icon is already destroyed here, so a missing template leaves itemRoot empty
    // instead of showing the item of an earlier challenge.
    DevLog::Error("daily challenge", "the item has no icon template \"" + icon.name + "\"; none is shown");
    return;
  }
  Node& copy = scene.Instantiate(*icon.Get(), &root);
  // Drops the template's own offset, rotation and scale, so the icon sits exactly at itemRoot and
  // takes its size from there.
  copy.SetLocalPlacement(Vec3::Zero(), Quat::Identity(), Vec3::One());
}

}  // namespace gv::objectives_display
