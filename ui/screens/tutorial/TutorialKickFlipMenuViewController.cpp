/*
 * Runs the step that counts one board flip during a jump. UpdateControls starts the jump when the
 * finger lifts in the Jump state, and the swipe marker later turns into a counted trick without
 * waiting for a gesture. GoalMet and CompletionWaits then hold the end of the step back until the
 * skater is on the ground.
 */
#include "ui/screens/tutorial/TutorialKickFlipMenuViewController.h"

#include "core/input/Input.h"
#include "core/time/Time.h"
#include "run/control/GameplayTutorialController.h"
#include "ui/screens/tutorial/TutorialGrabTrickMenuViewController.h"
#include "ui/screens/tutorial/TutorialJumpMenuViewController.h"

namespace gv {

template class MenuSegue<TutorialKickFlipMenuViewController>;

void TutorialKickFlipMenuViewController::RegisterMembers(MenuMembers& members) {
  TutorialGestureStepMenuViewController::RegisterMembers(members);
  members.Add(trickText);
  members.Add(swipeDialog);
}

// In the air this stays false even with the trick counted, so CountDownCompletion keeps the
// complete dialog hidden until the landing.
bool TutorialKickFlipMenuViewController::GoalMet() const {
  const Player* skater = Skater();
  return trickCount > 0 && skater != nullptr && skater->Grounded();
}

// Asked after GoalMet; while it is true, completeTimer keeps its value and the step cannot move
// on.
bool TutorialKickFlipMenuViewController::CompletionWaits() const {
  const Player* skater = Skater();
  return skater == nullptr || !skater->Grounded();
}

std::vector<std::pair<RectTransform*, KickFlipSubTutorialState>> TutorialKickFlipMenuViewController::InstructionPanels()
    const {
  return {{jumpDialog.Get(), SubTutorialState::Jump}, {swipeDialog.Get(), SubTutorialState::Swipe}};
}

std::optional<KickFlipSubTutorialState> TutorialKickFlipMenuViewController::SubStateFor(TutorialMarker marker) const {
  if (marker == TutorialMarker::Swipe) return SubTutorialState::Swipe;
  return std::nullopt;
}

void TutorialKickFlipMenuViewController::ActOnSubState() {
  switch (state) {
    case SubTutorialState::Air:
      ResumeUntilLanding(SubTutorialState::Done);
      break;
    case SubTutorialState::Run:
      RideOn();
      break;
    case SubTutorialState::Jump:
      WaitForGesture(false);
      break;
    case SubTutorialState::Swipe:
      // No waiting here: UpdateControls, called directly, turns Swipe into Air and counts the
      // trick, provided the skater is running.
      UpdateControls();
      break;
    case SubTutorialState::Done:
      break;
  }
}

void TutorialKickFlipMenuViewController::UpdateControls() {
  if (StartRunningOnTouch()) return;
  const Input& input = Input::Shared();
  TrackTouch(Time::Shared().FrameTime());
  GameplayTutorialController& tutorial = *Tutorial();
  if (state == SubTutorialState::Run && !input.PointerHeld()) tutorial.PauseTutorial(true);
  // The jump already flipped the board: passing the marker in the air counts it.
  if (state == SubTutorialState::Swipe) {
    state = SubTutorialState::Air;
    // Set rather than incremented, so passing the marker again leaves the count at 1.
    trickCount = 1;
  }
  if (input.PointerReleased()) {
    Skater()->mover.SetGameControllerX(0.0f);
    // A Swipe changed to Air above fails this test, so a release in the same call does not jump a
    // second time.
    if (state == SubTutorialState::Jump) {
      tutorial.MovePlayerUp();
      state = SubTutorialState::Air;
    }
    EndTouch();
  }
}

}  // namespace gv
