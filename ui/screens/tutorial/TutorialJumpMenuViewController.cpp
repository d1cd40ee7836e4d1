/*
 * Runs the step in which letting go makes the skater jump and touching again brings it down.
 * UpdateControls reads the pointer and moves state from Jump to Air and from Slam to Run;
 * ActOnSubState turns the state into riding on or waiting for a gesture. SubStateFor lets the
 * course's slam marker bring in Slam.
 */
#include "ui/screens/tutorial/TutorialJumpMenuViewController.h"

#include "core/input/Input.h"
#include "core/time/Time.h"
#include "run/control/GameplayTutorialController.h"
#include "ui/screens/tutorial/TutorialKickFlipMenuViewController.h"
#include "ui/screens/tutorial/TutorialStartMenuViewController.h"

namespace gv {

template class MenuSegue<TutorialJumpMenuViewController>;

void TutorialJumpMenuViewController::RegisterMembers(MenuMembers& members) {
  TutorialGestureStepMenuViewController::RegisterMembers(members);
  members.Add(coinText);
  members.Add(slamDialog);
}

std::vector<std::pair<RectTransform*, JumpSubTutorialState>> TutorialJumpMenuViewController::InstructionPanels() const {
  return {{jumpDialog.Get(), SubTutorialState::Jump}, {slamDialog.Get(), SubTutorialState::Slam}};
}

std::optional<JumpSubTutorialState> TutorialJumpMenuViewController::SubStateFor(TutorialMarker marker) const {
  if (marker == TutorialMarker::Slam) return SubTutorialState::Slam;
  return std::nullopt;
}

// Replaces the base version, which only calls NextStep: the skater is first put at the jump
// restart point, then the tutorial moves on.
void TutorialJumpMenuViewController::PlaceSkater() {
  ReviveAt("__Jump");
  if (GameplayTutorialController* tutorial = Tutorial()) tutorial->NextStep();
}

void TutorialJumpMenuViewController::ActOnSubState() {
  switch (state) {
    case SubTutorialState::Air:
    case SubTutorialState::Run:
      RideOn();
      break;
    case SubTutorialState::Jump:
      WaitForGesture(false);
      break;
    case SubTutorialState::Slam:
      WaitForGesture(true);
      break;
  }
}

void TutorialJumpMenuViewController::UpdateControls() {
  if (StartRunningOnTouch()) return;
  const Input& input = Input::Shared();
  TrackTouch(Time::Shared().FrameTime());
  // StartRunningOnTouch returns true when the tutorial or the skater is missing, so this pointer
  // is not null here.
  GameplayTutorialController& tutorial = *Tutorial();
  // One branch runs per call, so a state set below is first tested on the next call.
  if (state == SubTutorialState::Run && !input.PointerHeld()) {
    // The skater moves only while the finger is down.
    tutorial.PauseTutorial(true);
  } else if (state == SubTutorialState::Jump && input.PointerReleased()) {
    tutorial.MovePlayerUp();
    state = SubTutorialState::Air;
  } else if (state == SubTutorialState::Slam && input.PointerHeld()) {
    tutorial.MovePlayerDown();
    state = SubTutorialState::Run;
  }
  if (input.PointerReleased()) EndTouch();
}

}  // namespace gv
