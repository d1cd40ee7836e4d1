/*
 * Holds what the tutorial steps share: placing the skater, reviving it, showing panels and the
 * goal, and moving on to the next screen. DidOpen puts the step into its starting state, then
 * UpdateFrame runs the revive countdown, sub-state, panels, goal text, controls and completion in
 * that order. Derived steps supply the goal, segue and controls through virtual methods.
 */
#include "ui/screens/tutorial/TutorialStepMenuViewController.h"

#include <algorithm>
#include <string>

#include "core/input/Input.h"
#include "core/time/Time.h"
#include "run/control/GameplayTutorialController.h"
#include "ui/screens/tutorial/TutorialRootMenuViewController.h"

namespace gv {

GameplayTutorialController* TutorialStepMenuViewController::Tutorial() { return GameplayTutorialController::Shared(); }

Player* TutorialStepMenuViewController::Skater() {
  GameplayTutorialController* tutorial = Tutorial();
  return tutorial != nullptr ? tutorial->player.Get() : nullptr;
}

int TutorialStepMenuViewController::SkaterCoins() {
  const Player* skater = Skater();
  return skater != nullptr ? skater->coins : 0;
}

void TutorialStepMenuViewController::SteeringNeutral() {
  if (Player* skater = Skater()) skater->mover.SetGameControllerX(0.0f);
  if (GameplayTutorialController* tutorial = Tutorial()) tutorial->UpdateHorizontalInputNormalized(0.0f);
}

void TutorialStepMenuViewController::StopSkater() {
  if (Player* skater = Skater()) {
    skater->mover.StopRunning();
    skater->mover.SetVelocity(Vec3::Zero());
  }
}

void TutorialStepMenuViewController::ShowNode(RectTransform* panel, bool shown) {
  if (panel != nullptr) TrySetActive(panel->GetNode(), shown);
}

// Does nothing when the tutorial, its course or the named point is missing, so the skater then
// stays where it is.
void TutorialStepMenuViewController::ReviveAt(std::string_view restartPoint) {
  GameplayTutorialController* tutorial = Tutorial();
  const TutorialEnvironmentController* course = tutorial != nullptr ? tutorial->environmentController.Get() : nullptr;
  if (course == nullptr) return;
  if (const Node* point = course->RestartPoint(restartPoint)) tutorial->ReviveTutorial(*point);
}

void TutorialStepMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(completeDialog);
  members.Add(holdDialog);
  members.Add(helpButton);
  members.Add(previewWindow);
  // NextSegue is virtual, so this registers the derived step's own segue; overrides need to call
  // this method and add just their extra outlets.
  members.Add(NextSegue());
}

void TutorialStepMenuViewController::Setup() {
  MenuViewController::Setup();
  if (Player* skater = Skater()) {
    // The subscribed skater is remembered so that OnDestroy unsubscribes from that same one,
    // whatever Skater() returns by then.
    lostSkater_ = CompRef<Player>(skater);
    lostToken_.token = skater->PlayerLost.Subscribe([this] { Player_PlayerLost(); });
  }
  if (UiButton* button = helpButton.Get()) button->OnClick.Subscribe([this] { ReturnToHelp(); });
}

void TutorialStepMenuViewController::OnDestroy() {
  if (Player* skater = lostSkater_.Get()) skater->PlayerLost.Unsubscribe(lostToken_.token);
  MenuViewController::OnDestroy();
}

void TutorialStepMenuViewController::PlaceSkater() {
  if (GameplayTutorialController* tutorial = Tutorial()) tutorial->NextStep();
}

void TutorialStepMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  TutorialRootMenuViewController::CurrentTutorialStep = std::string(StepName());
  PlaceSkater();
  OpenSubState();
  if (GameplayTutorialController* tutorial = Tutorial()) tutorial->StartState(StepState());
  // Steps that use SkaterCoins as their goal count need this, or coins from the step before would
  // count towards the new goal.
  if (Player* skater = Skater()) skater->coins = 0;
  ShowNode(completeDialog.Get(), false);
  ClearTouch();
  instructionsTimer = -1.0f;
  completeTimer = CompleteTime();
  ResetCounters();
}

// Restarts the instructions without reopening the step: unlike DidOpen, it does not call
// PlaceSkater, clear the coins or reset the counters. The skater is revived only if it has lost.
void TutorialStepMenuViewController::ReturnToHelp() {
  const Player* skater = Skater();
  if (GameplayTutorialController* tutorial = Tutorial()) {
    if (skater != nullptr && skater->HasLost()) tutorial->ReviveTutorial();
    tutorial->StartState(StepState());
  }
  ShowNode(completeDialog.Get(), false);
  instructionsTimer = -1.0f;
  completeTimer = CompleteTime();
  ClearTouch();
}

// True tells the caller to skip its controls for this frame: the tutorial or skater is missing, or
// the skater was not yet running. The press that starts it also returns true, so it is not read as
// a gesture in that call. After false, callers dereference Tutorial() and Skater() without
// checking.
bool TutorialStepMenuViewController::StartRunningOnTouch() {
  Player* skater = Skater();
  if (skater == nullptr || Tutorial() == nullptr) return true;
  if (skater->IsRunning()) return false;
  if (Input::Shared().PointerPressed()) {
    skater->StartRunning();
    ClearTouch();
    instructionsTimer = -1.0f;
  }
  return true;
}

void TutorialStepMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  const float frameTime = Time::Shared().FrameTime();
  CountDownRevive(frameTime);
  UpdateSubState();
  ShowPanels();
  ShowGoal();
  if (ControlsAfterGoal()) UpdateControls();
  // Comes last because it can perform the segue. The goal text is written before the controls run,
  // so a count they raise shows on the next frame.
  CountDownCompletion(frameTime);
}

void TutorialStepMenuViewController::CountDownRevive(float frameTime) {
  const Player* skater = Skater();
  if (skater == nullptr || !skater->HasLost()) return;
  reviveTimer = std::max(reviveTimer - frameTime, -1.0f);
  // A timer already at or below 0 revives at once, and the call repeats on each frame for as long
  // as HasLost stays true.
  if (reviveTimer <= 0.0f) {
    if (GameplayTutorialController* tutorial = Tutorial()) tutorial->ReviveTutorial();
  }
}

void TutorialStepMenuViewController::UpdateSubState() {
  if (GameplayTutorialController* tutorial = Tutorial()) tutorial->shouldRestartTutorialStep = false;
}

void TutorialStepMenuViewController::ShowPanels() {
  ShowNode(holdDialog.Get(), !Input::Shared().PointerHeld());
}

void TutorialStepMenuViewController::ShowGoal() {
  if (UiText* text = GoalText()) text->text = std::to_string(GoalCount()) + "/" + std::to_string(GoalTarget());
}

// An unmet goal hides the dialog but leaves completeTimer as it is, so the countdown later
// continues instead of starting over. With a CompleteTime of 2.25 and frames of 0.5 seconds, the
// timer reads 1.75, 1.25, 0.75, 0.25 and -0.25, and the fifth frame performs the segue.
void TutorialStepMenuViewController::CountDownCompletion(float frameTime) {
  if (!GoalMet()) {
    ShowNode(completeDialog.Get(), false);
    return;
  }
  if (CompletionWaits()) return;
  completeTimer = std::max(completeTimer - frameTime, -1.0f);
  ShowNode(completeDialog.Get(), true);
  if (completeTimer > 0.0f) return;
  PerformSegue(NextSegue());
  // Runs after the segue, so an override such as the one that resets the tutorial acts once the
  // change of screen has been requested.
  OnCompleted();
}

}  // namespace gv
