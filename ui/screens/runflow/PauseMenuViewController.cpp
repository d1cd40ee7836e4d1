/*
 * Shows the missions and the daily challenge over a paused run and carries out its three buttons.
 * Setup subscribes the buttons and collects the mission panels, DidOpen draws everything through
 * UpdateUI, and UpdateFrame then refreshes the time left and the progress meter. UpdateUI runs
 * again when the challenge moves on or a claim is made, which is when the reward button and the
 * meter can trade places.
 */
#include "ui/screens/runflow/PauseMenuViewController.h"

#include <string>

#include "core/scene/Node.h"
#include "progression/DailyChallengeController.h"
#include "progression/MissionsController.h"
#include "run/control/GameplayController.h"
#include "run/tuning/ConstantsController.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/screens/objectives/ObjectivesDisplay.h"

namespace gv {

// The HUD's link to this screen (declared there without the screen's class).
template class MenuSegue<PauseMenuViewController>;

void PauseMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  for (OutletWrapper* outlet : std::initializer_list<OutletWrapper*>{
           &continueButton, &quitButton, &timeLeftText, &rewardButton, &rewardText, &itemRoot,
           &challengeProgressBarFill, &challengeProgressArea, &mission1Panel, &mission2Panel, &mission3Panel}) {
    members.Add(*outlet);
  }
  members.Add(continueSegue);
  members.Add(quitSegue);
}

void PauseMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = continueButton.Get()) button->OnClick.Subscribe([this] { Action_Continue(); });
  if (UiButton* button = quitButton.Get()) button->OnClick.Subscribe([this] { Action_Quit(); });
  if (UiButton* button = rewardButton.Get()) button->OnClick.Subscribe([this] { Action_Reward(); });
  // Cleared first so that a repeated Setup does not add the panels twice. A panel that was not
  // found is still pushed, as null, to keep each index equal to its mission slot.
  missionPanels.clear();
  for (MissionsItemPanel* panel : {mission1Panel.Get(), mission2Panel.Get(), mission3Panel.Get()}) {
    missionPanels.push_back(panel);
  }
  if (UiText* text = rewardText.Get()) text->text = std::to_string(ConstantsController::Shared().missions.dailyChallengeReward);
}

void PauseMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  UpdateUI();
}

void PauseMenuViewController::UpdateUI() {
  CoinButton::UpdateCoinUI();
  for (int slot = 0; slot < static_cast<int>(missionPanels.size()); ++slot) {
    if (MissionsItemPanel* panel = missionPanels[static_cast<size_t>(slot)]) {
      objectives_display::ShowMission(slot, *panel);
    }
  }
  objectives_display::ShowChallengeItem(itemRoot.Get());
  const DailyChallengeController& challenge = DailyChallengeController::Shared();
  // The button and the meter never show together: a due reward shows the button, a reward already
  // given shows neither, and otherwise the meter shows.
  const bool rewardDue = challenge.ShouldGiveReward();
  if (UiButton* button = rewardButton.Get()) TrySetActive(button->GetNode(), rewardDue);
  if (RectTransform* meter = challengeProgressArea.Get()) {
    TrySetActive(meter->GetNode(), !rewardDue && !challenge.WasMissionRewarded());
  }
}

void PauseMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  DailyChallengeController& challenge = DailyChallengeController::Shared();
  if (UiText* text = timeLeftText.Get()) text->text = challenge.GetChallengeTimeLeft();
  if (UiSlider* slider = challengeProgressBarFill.Get()) slider->SetValue(challenge.GetChallengePercentage());
  // UpdateUI redraws the item and the button or meter for the new challenge; the time and slider
  // set above are read again next frame.
  if (challenge.ShouldMoveToNextChallenge()) {
    challenge.MoveToNextChallenge();
    UpdateUI();
  }
}

void PauseMenuViewController::Action_Continue() { PerformSegue(continueSegue); }

void PauseMenuViewController::Action_Quit() {
  // The run is reset before the missions hear of its end, and the segue comes last. Without a run
  // the report and the segue still happen.
  if (GameplayController* run = GameplayController::Shared()) run->ResetGame();
  MissionsController::Shared().ReportGameEnded();
  PerformSegue(quitSegue);
}

void PauseMenuViewController::Action_Reward() {
  // The claim pays dailyChallengeReward in one batch save, then marks the reward given.
  DailyChallengeController::Shared().ClaimReward();
  UpdateUI();
}

}  // namespace gv
