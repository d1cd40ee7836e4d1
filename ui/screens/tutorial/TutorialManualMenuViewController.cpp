/*
 * Runs the step that asks for a double tap in the air, while still accepting swipes for flips and
 * grabs. UpdateControls first lets CountTaps look for the second press, then handles holds,
 * releases and the jump. UpdateSubState keeps refilling the manual's time.
 */
#include "ui/screens/tutorial/TutorialManualMenuViewController.h"

#include "core/input/Input.h"
#include "core/time/Time.h"
#include "run/control/GameplayTutorialController.h"
#include "ui/screens/tutorial/TutorialSteerMenuViewController.h"
#include "ui/screens/tutorial/TutorialGrabTrickMenuViewController.h"

namespace gv {

template class MenuSegue<TutorialManualMenuViewController>;

void TutorialManualMenuViewController::RegisterMembers(MenuMembers& members) {
  TutorialGestureStepMenuViewController::RegisterMembers(members);
  members.Add(trickText);
  members.Add(doubleTapDialog);
}

std::vector<std::pair<RectTransform*, ManualSubTutorialState>> TutorialManualMenuViewController::InstructionPanels()
    const {
  return {{jumpDialog.Get(), SubTutorialState::Jump}, {doubleTapDialog.Get(), SubTutorialState::DoubleTap}};
}

std::optional<ManualSubTutorialState> TutorialManualMenuViewController::SubStateFor(TutorialMarker marker) const {
  if (marker == TutorialMarker::DoubleTap) return SubTutorialState::DoubleTap;
  return std::nullopt;
}

void TutorialManualMenuViewController::UpdateSubState() {
  TutorialGestureStepMenuViewController::UpdateSubState();
  // Written after the base update on every call, so time used up since the last frame is given
  // back.
  if (Player* skater = Skater()) skater->points.manualTimeLeft = kManualTime;
}

void TutorialManualMenuViewController::ActOnSubState() {
  switch (state) {
    case SubTutorialState::Air:
      ResumeUntilLanding(SubTutorialState::Run);
      break;
    case SubTutorialState::Run:
      RideOn();
      break;
    case SubTutorialState::Jump:
    case SubTutorialState::DoubleTap:
      WaitForGesture(true);
      break;
  }
}

// The first press sets the counter to 1 and starts the timer; a second press before the timer runs
// out performs the manual. If it runs out first, the counter drops to 0 and the next press is a
// first tap again.
void TutorialManualMenuViewController::CountTaps(float frameTime) {
  if (Input::Shared().PointerPressed()) {
    if (doubleTapTimer > 0.0f && doubleTapCounter == 1) {
      if (GameplayTutorialController* tutorial = Tutorial()) tutorial->PerformManual();
      // Just the DoubleTap state is left here; a double tap made in another state still performs
      // the manual and raises trickCount.
      if (state == SubTutorialState::DoubleTap) state = SubTutorialState::Run;
      ++trickCount;
    } else {
      doubleTapTimer = Rules().doubleTapThreshold;
      ++doubleTapCounter;
    }
  }
  // The frame that starts the timer is subtracted too, so a frame as long as the threshold forgets
  // the first tap at once.
  doubleTapTimer -= frameTime;
  if (doubleTapTimer <= 0.0f) doubleTapCounter = 0;
}

void TutorialManualMenuViewController::UpdateControls() {
  if (StartRunningOnTouch()) return;
  const Input& input = Input::Shared();
  const float frameTime = Time::Shared().FrameTime();
  TrackTouch(frameTime);
  CountTaps(frameTime);
  GameplayTutorialController& tutorial = *Tutorial();
  Player& skater = *Skater();
  if (input.PointerHeld() && swipeStartLocation && !skater.Grounded()) {
    GrabOnSwipe();
    SlamOnHold(frameTime, state != SubTutorialState::DoubleTap);
  }
  if (state == SubTutorialState::Run && !input.PointerHeld()) StopSkater();
  if (input.PointerReleased()) {
    if (swipeStartLocation && !skater.Grounded() && SwipeDistance() > Rules().swipeDistanceThreshold) {
      // A quick flick flips the board; a slower swipe let go ends its grab.
      if (tapSwipeTimer > 0.0f) {
        tutorial.PerformKickTrick(SwipeDirection());
      } else {
        tutorial.CancelGrab();
      }
      // CountTaps has already counted the press that began this swipe; without the reset, a quick
      // tap after it would pass for the second tap.
      doubleTapCounter = 0;
    }
    // Both taps must fall while the skater is in the air.
    if (skater.Grounded() || skater.points.isWallRide) doubleTapCounter = 0;
    EndTouch();
  }
  // Tests for a finger that is up, not for the moment of release, so the jump also happens when
  // the finger was lifted before the state became Jump.
  if (!input.PointerHeld() && state == SubTutorialState::Jump) {
    tutorial.MovePlayerUp();
    state = SubTutorialState::Air;
  }
  if (touchStartLocation && skater.Grounded()) SteeringNeutral();
}

}  // namespace gv
