/*
 * Shows the missions in fixed slots, lets the player skip an open one and cashes in the completed
 * ones. Setup copies the panel outlets into missionPanels, which DidOpen, Refresh and UpdateFrame
 * then share, so it has to run before them. DidOpen may start the cash-in, UpdateFrame moves it
 * on, and Refresh redraws the slots whenever the missions change. While cashIn.missionsComplete is
 * set, skip requests are dropped.
 */
#include "ui/screens/objectives/ObjectivesMissionsTabMenuViewController.h"

#include "core/scene/Node.h"
#include "core/time/Time.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiImage.h"
#include "progression/MissionsController.h"
#include "run/tuning/ConstantsController.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/screens/objectives/ObjectivesDisplay.h"

namespace gv {

void ObjectivesMissionsTabMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  for (OutletWrapper* outlet : std::initializer_list<OutletWrapper*>{&mission1Panel, &mission2Panel, &mission3Panel,
                                                                     &offScreenPivot, &onScreenPivot}) {
    members.Add(*outlet);
  }
  members.Add(skipMissionSegue);
}

void ObjectivesMissionsTabMenuViewController::Setup() {
  MenuViewController::Setup();
  // The array order is the slot order: index 0 holds mission 1, and the same index is passed to
  // MissionsController.
  missionPanels = {mission1Panel.Get(), mission2Panel.Get(), mission3Panel.Get()};
  for (int slot = 0; slot < MissionsController::MISSION_COUNT; ++slot) {
    const MissionsItemPanel* panel = missionPanels[static_cast<size_t>(slot)];
    if (UiButton* skip = panel != nullptr ? panel->skipButton.Get() : nullptr) {
      // The slot is captured by value, so each button keeps its own number after the loop has
      // moved on.
      skip->OnClick.Subscribe([this, slot] { Action_SkipMission(slot); });
    }
  }
}

void ObjectivesMissionsTabMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  // Opening again while a cash-in runs goes on with it rather than paying twice.
  if (!cashIn.missionsComplete) cashIn.StartIfMissionComplete(missionPanels);
  Refresh();
}

void ObjectivesMissionsTabMenuViewController::Refresh() {
  CoinButton::UpdateCoinUI();
  const MissionsController& missions = MissionsController::Shared();
  const MissionsDataModule& meters = ConstantsController::Shared().missions;
  for (int slot = 0; slot < MissionsController::MISSION_COUNT; ++slot) {
    MissionsItemPanel* panel = missionPanels[static_cast<size_t>(slot)];
    if (panel == nullptr) continue;
    objectives_display::ShowMission(slot, *panel);
    const bool complete = missions.IsMissionComplete(slot);
    if (UiImage* fill = panel->barFillImage.Get()) {
      fill->sprite = complete ? meters.dailyMeterCompleteSprite : meters.dailyMeterFillSprite;
    }
    // A completed mission is to be paid, not skipped, so its button is hidden until a new mission
    // fills the slot.
    if (UiButton* skip = panel->skipButton.Get()) TrySetActive(skip->GetNode(), !complete);
  }
}

void ObjectivesMissionsTabMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  const RectTransform* onScreen = onScreenPivot.Get();
  const RectTransform* offScreen = offScreenPivot.Get();
  // Without a pivot the position or the width falls back to 0, and the sequence is still stepped.
  const float onX = onScreen != nullptr ? onScreen->anchoredPosition.x : 0.0f;
  const float width = offScreen != nullptr ? offScreen->Width() : 0.0f;
  cashIn.Step(
      Time::Shared().DeltaTime(), missionPanels, onX, width, [this] { Refresh(); }, [this] { RefreshFocus(); });
}

void ObjectivesMissionsTabMenuViewController::Action_SkipMission(int missionNumber) {
  // Skipping during a cash-in would change a slot that the sequence is working on.
  if (cashIn.missionsComplete || MissionsController::Shared().IsMissionComplete(missionNumber)) return;
  SkipMissionMenuViewController* question = skipMissionSegue.Destination();
  if (question == nullptr) return;
  // Set before the segue opens the question, and replaced on each request, so the answer applies
  // to the slot asked about last. A refusal leaves the mission as it is.
  question->completeAction = [this, missionNumber](bool skip) {
    if (!skip) return;
    MissionsController::Shared().MoveToNextMission(missionNumber);
    Refresh();
  };
  PerformSegue(skipMissionSegue);
}

}  // namespace gv
