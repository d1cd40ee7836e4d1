/*
 * Teaches the grab: jump by lifting the finger, swipe and hold in the air to grab, then lift to
 * let go. Markers move the sub-state to Jump, Drag and Release, and the matching gesture in
 * UpdateControls sets it to Air, where the tutorial runs on until the next marker or a landing,
 * which ends in Done. The shared base tracks the touch, and this step decides what each gesture
 * means in each sub-state.
 */
#include "ui/screens/tutorial/TutorialGrabTrickMenuViewController.h"

#include "core/input/Input.h"
#include "core/time/Time.h"
#include "run/control/GameplayTutorialController.h"
#include "ui/screens/tutorial/TutorialManualMenuViewController.h"
#include "ui/screens/tutorial/TutorialKickFlipMenuViewController.h"

namespace gv {

template class MenuSegue<TutorialGrabTrickMenuViewController>;

void TutorialGrabTrickMenuViewController::RegisterMembers(MenuMembers& members) {
  TutorialGestureStepMenuViewController::RegisterMembers(members);
  members.Add(trickText);
  members.Add(dragDialog);
  members.Add(releaseDialog);
}

std::vector<std::pair<RectTransform*, GrabTrickSubTutorialState>>
TutorialGrabTrickMenuViewController::InstructionPanels() const {
  return {{jumpDialog.Get(), SubTutorialState::Jump},
          {dragDialog.Get(), SubTutorialState::Drag},
          {releaseDialog.Get(), SubTutorialState::Release}};
}

std::optional<GrabTrickSubTutorialState> TutorialGrabTrickMenuViewController::SubStateFor(TutorialMarker marker) const {
  if (marker == TutorialMarker::Grab) return SubTutorialState::Drag;
  // The Jump marker is missing here because the base handles it before asking.
  if (marker == TutorialMarker::EndGrab) return SubTutorialState::Release;
  return std::nullopt;
}

void TutorialGrabTrickMenuViewController::ActOnSubState() {
  switch (state) {
    case SubTutorialState::Air:
      // The finger is not read from here in Air, so a lift in that time is noticed only in a later
      // sub-state.
      ResumeUntilLanding(SubTutorialState::Done);
      break;
    case SubTutorialState::Run:
      RideOn();
      break;
    case SubTutorialState::Jump:
    case SubTutorialState::Drag:
    case SubTutorialState::Release:
      WaitForGesture(true);
      break;
    case SubTutorialState::Done:
      break;
  }
}

void TutorialGrabTrickMenuViewController::UpdateControls() {
  if (StartRunningOnTouch()) return;
  const Input& input = Input::Shared();
  const float frameTime = Time::Shared().FrameTime();
  TrackTouch(frameTime);
  GameplayTutorialController& tutorial = *Tutorial();
  Player& skater = *Skater();
  if (input.PointerHeld() && swipeStartLocation && !skater.Grounded()) {
    // GrabOnSwipe stands first so that a swipe grabs in other sub-states too; only in Drag does it
    // complete the task.
    if (GrabOnSwipe() && state == SubTutorialState::Drag) state = SubTutorialState::Air;
    // Judged after the line above, so a grab that has just set Air also rules out a slam.
    SlamOnHold(frameTime, state != SubTutorialState::Air && state != SubTutorialState::Drag);
  }
  if (state == SubTutorialState::Run && !input.PointerHeld()) StopSkater();
  if (input.PointerReleased()) {
    skater.mover.SetGameControllerX(0.0f);
    // A long swipe let go in the air lets go of the board.
    if (swipeStartLocation && !isTapAndHold && !skater.Grounded() && tapSwipeTimer <= 0.0f &&
        SwipeDistance() > Rules().swipeDistanceThreshold) {
      tutorial.CancelGrab();
    }
    // Comes after the swipe test, which needs the start point this clears.
    EndTouch();
  }
  // Tests for a finger that is up, not for the moment of lifting, so one lifted before the
  // sub-state changed still counts as the jump or the release.
  if (!input.PointerHeld()) {
    if (state == SubTutorialState::Release) {
      tutorial.CancelGrab();
      ++trickCount;
      state = SubTutorialState::Air;
    } else if (state == SubTutorialState::Jump) {
      tutorial.MovePlayerUp();
      state = SubTutorialState::Air;
    }
  }
  if (touchStartLocation && skater.Grounded()) SteeringNeutral();
}

}  // namespace gv
