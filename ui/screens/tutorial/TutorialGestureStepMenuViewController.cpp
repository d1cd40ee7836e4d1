/*
 * Holds what the steps teaching moves in the air share: a small state machine driven by course
 * markers, and the reading of one finger. A passed marker sets the sub-state, UpdateSubState hands
 * it to the step's ActOnSubState, and that resumes or pauses the tutorial through the helpers at
 * the end and may have the finger read. A step's UpdateControls is expected to call TrackTouch
 * before the swipe and hold tests, which work from the start point and timers it keeps. EndTouch
 * comes last, as it forgets the swipe.
 */
#include "ui/screens/tutorial/TutorialGestureStepMenuViewController.h"

#include <cmath>

#include "core/device/Device.h"
#include "core/input/Input.h"
#include "core/time/Time.h"
#include "run/control/GameplayTutorialController.h"

namespace gv {

namespace {

// A hold's delay grows back by the finger's travel (screen widths) times this per second, so a
// moving finger is a swipe, not a hold.
constexpr float kHoldPostponeRate = 5.0f;
// A gesture waits while the paused tutorial is still slowing down above this time scale.
constexpr float kSlowedTimeScale = 0.1f;
// A landing: on the ground and no longer rising faster than this, units/s.
constexpr float kLandingRiseSpeed = 0.1f;

}  // namespace

template <typename S>
void TutorialGestureStepMenuViewController<S>::RegisterMembers(MenuMembers& members) {
  TutorialStepMenuViewController::RegisterMembers(members);
  members.Add(jumpDialog);
}

template <typename S>
void TutorialGestureStepMenuViewController<S>::Setup() {
  TutorialStepMenuViewController::Setup();
  GameplayTutorialController* tutorial = Tutorial();
  TutorialEnvironmentController* course = tutorial != nullptr ? tutorial->environmentController.Get() : nullptr;
  if (course == nullptr) return;
  // Kept as a reference that can come back empty, so OnDestroy can tell whether the course still
  // exists.
  course_ = CompRef<TutorialEnvironmentController>(course);
  markerToken_.token = course->MarkerPassed.Subscribe([this](TutorialMarker marker) { OnMarkerPassed(marker); });
}

template <typename S>
void TutorialGestureStepMenuViewController<S>::OnDestroy() {
  // The handler captures this step, so it has to be taken off a course that outlives the step.
  if (TutorialEnvironmentController* course = course_.Get()) course->MarkerPassed.Unsubscribe(markerToken_.token);
  TutorialStepMenuViewController::OnDestroy();
}

template <typename S>
void TutorialGestureStepMenuViewController<S>::OnMarkerPassed(TutorialMarker marker) {
  // The subscription lasts from Setup to OnDestroy, so a closed step hears the markers too and
  // must ignore them.
  if (!IsOpen()) return;
  // The jump is common to the steps and needs no entry in SubStateFor. A marker the step has no
  // answer for leaves the sub-state as it was.
  if (marker == TutorialMarker::Jump) {
    state = S::Jump;
  } else if (const std::optional<S> asked = SubStateFor(marker)) {
    state = *asked;
  }
}

template <typename S>
void TutorialGestureStepMenuViewController<S>::OpenSubState() {
  state = S::Run;
  for (const auto& [panel, panelState] : InstructionPanels()) ShowNode(panel, false);
  ShowNode(holdDialog.Get(), false);
}

template <typename S>
void TutorialGestureStepMenuViewController<S>::ResetCounters() {
  trickCount = 0;
  doubleTapCounter = 0;
  SteeringNeutral();
}

template <typename S>
void TutorialGestureStepMenuViewController<S>::ReturnToHelp() {
  if (HelpAlwaysRevives()) {
    const Player* skater = Skater();
    // This extra revive is for a skater still riding, and only on steps that override
    // HelpAlwaysRevives. Unlike ResetCounters, the way back to help keeps trickCount.
    if (skater != nullptr && !skater->HasLost()) {
      if (GameplayTutorialController* tutorial = Tutorial()) tutorial->ReviveTutorial();
    }
  }
  TutorialStepMenuViewController::ReturnToHelp();
  SteeringNeutral();
  doubleTapCounter = 0;
}

template <typename S>
void TutorialGestureStepMenuViewController<S>::UpdateSubState() {
  GameplayTutorialController* tutorial = Tutorial();
  if (tutorial == nullptr) return;
  if (!tutorial->shouldRestartTutorialStep) {
    ActOnSubState();
    return;
  }
  // The request is used up here, so it restarts the step once. ActOnSubState is left out for this
  // frame and OnRestart takes its place.
  tutorial->shouldRestartTutorialStep = false;
  state = S::Run;
  OnRestart();
}

template <typename S>
void TutorialGestureStepMenuViewController<S>::OnRestart() {
  RideOn();
}

template <typename S>
void TutorialGestureStepMenuViewController<S>::ShowPanels() {
  for (const auto& [panel, panelState] : InstructionPanels()) ShowNode(panel, state == panelState);
  const Player* skater = Skater();
  const bool grounded = skater != nullptr && skater->Grounded();
  // The hold panel asks for a finger on the glass, so it goes away as soon as one is down.
  const bool shown = !Input::Shared().PointerHeld() && state == S::Run && (grounded || !HoldPanelNeedsGround());
  ShowNode(holdDialog.Get(), shown);
}

// ---- the touch ----

template <typename S>
void TutorialGestureStepMenuViewController<S>::TrackTouch(float frameTime) {
  // Needs a skater in place, as the pointer is used without a check.
  const Input& input = Input::Shared();
  const Player& skater = *Skater();
  const Vec2 touch = input.PointerPosition();
  if (input.PointerPressed()) {
    if (skater.Grounded()) {
      // A touch that begins on the ground has no swipe start, so it measures as length 0 and
      // cannot grab, even if the skater takes off while the finger stays down.
      swipeStartLocation.reset();
    } else {
      swipeStartLocation = touch;
    }
    touchStartLocation = touch;
    lastTouchLocation = touch;
    inputStartTime = Time::Shared().TimeSinceStart();
    isTapAndHold = false;
    didGrabTrick = false;
    const GestureRules rules = Rules();
    tapAndHoldDelay = rules.holdDelay;
    tapSwipeTimer = rules.swipeTime;
    isTouchDown = true;
  }
  if (swipeStartLocation && input.PointerHeld()) {
    tapSwipeTimer -= frameTime;
    // Touching the ground during the swipe spends it: it grabs nothing.
    if (skater.Grounded()) didGrabTrick = true;
  }
  // On a rail the start point moves along with the finger, so after the grind the offset is
  // counted from where the finger was last, not from where it first touched.
  if (skater.points.isGrinding && input.PointerHeld()) touchStartLocation = touch;
}

template <typename S>
float TutorialGestureStepMenuViewController<S>::SwipeDistance() const {
  if (!swipeStartLocation) return 0.0f;
  const float width = static_cast<float>(Device::Shared().ScreenWidth());
  if (!(width > 0.0f)) return 0.0f;
  // Both axes are divided by the width, so a swipe measures the same in any direction: on a screen
  // 1000 pixels wide, a move of 60 across and 80 up gives 0.1.
  const Vec2 d = (Input::Shared().PointerPosition() - *swipeStartLocation) * (1.0f / width);
  return std::sqrt(d.x * d.x + d.y * d.y);
}

template <typename S>
Player::TrickDirection TutorialGestureStepMenuViewController<S>::SwipeDirection() const {
  const Vec2 d = swipeStartLocation ? Input::Shared().PointerPosition() - *swipeStartLocation : Vec2{};
  // The longer axis decides and a tie counts as vertical: (30, -30) is Down, as is no movement at
  // all.
  if (std::fabs(d.x) > std::fabs(d.y)) return d.x > 0.0f ? Player::TrickDirection::Right : Player::TrickDirection::Left;
  return d.y > 0.0f ? Player::TrickDirection::Up : Player::TrickDirection::Down;
}

template <typename S>
bool TutorialGestureStepMenuViewController<S>::GrabOnSwipe() {
  // The timer starts at the swipe time and must have run out, so a quick flick does not grab.
  // didGrabTrick stays set until the next press, which limits a touch to one grab.
  if (!(tapSwipeTimer <= 0.0f) || didGrabTrick || !(SwipeDistance() > Rules().swipeDistanceThreshold)) return false;
  didGrabTrick = true;
  if (GameplayTutorialController* tutorial = Tutorial()) tutorial->PerformGrabTrick(SwipeDirection());
  return true;
}

template <typename S>
void TutorialGestureStepMenuViewController<S>::SlamOnHold(float frameTime, bool allowed) {
  const float distance = SwipeDistance();
  if (tapAndHoldDelay > 0.0f) {
    tapAndHoldDelay -= frameTime;
    // The delay shrinks by 1 - 5 * distance per second. A still finger uses up 0.2 s in 0.2 s, one
    // 0.05 widths away needs about 0.27 s, and at 0.2 widths the delay stops falling.
    tapAndHoldDelay += distance * frameTime * kHoldPostponeRate;
    return;
  }
  if (isTapAndHold || distance > Rules().swipeDistanceThreshold) return;
  // Marked even when the slam is not allowed, so the same touch cannot slam later once it would
  // be.
  isTapAndHold = true;
  if (allowed) {
    if (GameplayTutorialController* tutorial = Tutorial()) tutorial->MovePlayerDown();
  }
}

// ---- the tutorial ----

template <typename S>
bool TutorialGestureStepMenuViewController<S>::Landed() {
  const Player* skater = Skater();
  // The speed test keeps a skater that has just jumped, still touching the ground but rising, from
  // counting as landed.
  return skater != nullptr && skater->Grounded() && skater->Velocity().y <= kLandingRiseSpeed;
}

template <typename S>
bool TutorialGestureStepMenuViewController<S>::Slowed() {
  const GameplayTutorialController* tutorial = Tutorial();
  return tutorial != nullptr && tutorial->GameTimeScale() <= kSlowedTimeScale;
}

template <typename S>
void TutorialGestureStepMenuViewController<S>::EasePause() {
  if (GameplayTutorialController* tutorial = Tutorial()) tutorial->PauseTutorial(false);
}

template <typename S>
void TutorialGestureStepMenuViewController<S>::Resume() {
  if (GameplayTutorialController* tutorial = Tutorial()) tutorial->ResumeTutorial();
}

template <typename S>
void TutorialGestureStepMenuViewController<S>::ResumeUntilLanding(S onLanding) {
  Resume();
  if (Landed()) state = onLanding;
}

template <typename S>
void TutorialGestureStepMenuViewController<S>::RideOn() {
  Resume();
  UpdateControls();
}

template <typename S>
void TutorialGestureStepMenuViewController<S>::WaitForGesture(bool whenSlowed) {
  EasePause();
  // With whenSlowed the finger is not read from here while the tutorial is still slowing, so a
  // press or lift in those frames passes TrackTouch by.
  if (!whenSlowed || Slowed()) UpdateControls();
}

template <typename S>
void TutorialGestureStepMenuViewController<S>::EndTouch() {
  // The timers and the grab and hold flags stay as they are; TrackTouch sets them anew at the next
  // press.
  ClearTouch();
  swipeStartLocation.reset();
  isTouchDown = false;
}

// The method bodies live in this file, so a step with a new sub-state type needs a line here and
// its extern twin in the header. The type must have Run and Jump, which the shared code names.
template class TutorialGestureStepMenuViewController<JumpSubTutorialState>;
template class TutorialGestureStepMenuViewController<KickFlipSubTutorialState>;
template class TutorialGestureStepMenuViewController<GrabTrickSubTutorialState>;
template class TutorialGestureStepMenuViewController<ManualSubTutorialState>;

}  // namespace gv
