/*
 * Turns one pointer sample per frame and separate gamepad events into calls on a RunControlTarget.
 * A frame runs the touch part first: it counts taps, begins or tracks a held touch, then either
 * releases it or steers with it. The gamepad part follows and steers only while the pad was the
 * last device used. Stick and button events act at once or leave state, such as the stick
 * direction and the drop timer, for the next frame. Both devices move the same steering position,
 * which the target keeps and which is clamped here to -1 ... 1.
 */
#include "ui/screens/hud/HudPlayerControls.h"

#include <cmath>

#include "core/math/MathUtil.h"
#include "core/math/Trig.h"
#include "ui/screens/hud/RunControlTarget.h"

namespace gv {

namespace {

// A touch's first 0.2 s: no grab yet, and a still finger waits this long before it drops.
constexpr float kTouchSettleSeconds = 0.2f;
// Moving the finger postpones the drop by this many seconds per screen width of travel per second.
constexpr float kDropPostponeFactor = 5.0f;
// Seconds a held Y waits before it drops; releasing Y or a stick manual drops at once and clears
// the wait.
constexpr float kGamepadDropDelay = 0.1f;
// Stick changes below this are noise, not a switch to the gamepad.
constexpr float kStickChangeToSwitch = 0.05f;
// A stick this close to the centre re-arms the stick swipe.
constexpr float kStickRestRadius = 0.1f;

}  // namespace

// The target is held by reference and must outlive the controls.
HudPlayerControls::HudPlayerControls(RunControlTarget& target, Settings settings)
    : target_(target), settings_(settings) {}

// With four types a sector is 90 degrees wide: left is 180 degrees, (180 + 180) / 90 = 4, which
// wraps to 0; straight down is -90 and gives 1. An edge such as -135 gives 0.5, which rounds to
// the even 0.
int HudPlayerControls::SwipeSector(Vec2 swipe, int grabTrickTypes) {
  if (grabTrickTypes <= 0) return 0;
  // Rounded to a millionth of a degree: the last bits of atan2 would otherwise push a swipe lying
  // exactly on a sector edge off the half that rounds to even.
  const double degrees = std::round(trig::Atan2(swipe.y, swipe.x) * (180.0 / trig::kPi) * 1e6) / 1e6;
  // The sector width is a whole number of degrees (integer division), as the layout of the grab
  // circle expects.
  const int sectorDegrees = 360 / grabTrickTypes;
  if (sectorDegrees == 0) return 0;
  const double q = (degrees + 180.0) / sectorDegrees;
  const int k = RoundHalfEven(q) % grabTrickTypes;
  return k < 0 ? k + grabTrickTypes : k;
}

void HudPlayerControls::UpdateFrame(const Pointer& pointer, float screenWidth, float frameTime) {
  if (target_.HasLost()) return;
  RunTouch(pointer, screenWidth > 0.0f ? screenWidth : 1.0f, frameTime);
  RunGamepad(frameTime);
}

void HudPlayerControls::RunTouch(const Pointer& pointer, float screenWidth, float frameTime) {
  CountDoubleTap(pointer.pressed, frameTime);
  // A press and release inside one frame (a quick tap) is held for that frame.
  const bool held = pointer.held || pointer.pressed;
  if (held) {
    primaryInputSource = InputType::Touch;
    if (!touchStartLocation) BeginTouch(pointer.position);
    if (swipeStartLocation) TrackHeldSwipe(pointer.position, screenWidth, frameTime);
  }
  if (pointer.released) {
    ReleaseTouch(pointer.position, screenWidth);
  } else if (touchStartLocation) {
    SteerWithTouch(pointer.position, screenWidth);
  }
}

// The first press sets the count to 1 and starts the window; a second within it performs the
// manual and leaves the count and the window's end as they are, so a third press can perform
// another.
void HudPlayerControls::CountDoubleTap(bool pressed, float frameTime) {
  if (pressed) {
    if (doubleTapTimer > 0.0f && doubleTapCounter == 1) {
      target_.PerformManual();
    } else {
      ++doubleTapCounter;
      doubleTapTimer = settings_.doubleTapThreshold;
    }
  }
  if (doubleTapTimer > 0.0f) {
    doubleTapTimer -= frameTime;
  } else {
    doubleTapCounter = 0;
  }
}

void HudPlayerControls::BeginTouch(Vec2 pointer) {
  if (!target_.Grounded()) swipeStartLocation = pointer;
  touchStartLocation = pointer;
  touchStartLocationRaw = pointer;
  lastTouchLocation = pointer;
  isTapAndHold = false;
  tapAndHoldDelay = kTouchSettleSeconds;
  tapSwipeTimer = kTouchSettleSeconds;
  didGrabTrick = false;
  isTouchDown = true;
}

void HudPlayerControls::TrackHeldSwipe(Vec2 pointer, float screenWidth, float frameTime) {
  tapSwipeTimer -= frameTime;
  if (target_.Grounded()) {
    // A touch that was on the ground at any moment never grabs.
    didGrabTrick = true;
    return;
  }
  const Vec2 swipe = pointer - *swipeStartLocation;
  const float d = swipe.Length() / screenWidth;
  if (tapSwipeTimer <= 0.0f && d > settings_.swipeDistanceThreshold && !didGrabTrick) {
    didGrabTrick = true;
    doubleTapCounter = 0;
    target_.PerformGrabTrick(static_cast<Player::TrickDirection>(SwipeSector(swipe, settings_.grabTrickTypes)));
  }
  if (tapAndHoldDelay > 0.0f) {
    tapAndHoldDelay -= frameTime;
    // d is the distance from the swipe's start, not a speed: at 0.1 screen widths the wait runs at
    // half pace, at 0.2 it stands still, and beyond that it grows.
    tapAndHoldDelay += d * frameTime * kDropPostponeFactor;
  } else if (!isTapAndHold && d <= settings_.swipeDistanceThreshold) {
    isTapAndHold = true;
    target_.MovePlayerDown();
  }
}

void HudPlayerControls::ReleaseTouch(Vec2 pointer, float screenWidth) {
  // An airborne swipe is not a tap, so it leaves no first half of a double tap. The grab is
  // cancelled only if the touch lasted long enough to have made one.
  if (swipeStartLocation && !isTapAndHold && !target_.Grounded() &&
      (pointer - *swipeStartLocation).Length() / screenWidth > settings_.swipeDistanceThreshold) {
    if (tapSwipeTimer <= 0.0f) target_.CancelGrab();
    doubleTapCounter = 0;
  }
  // Without a begun touch, as after DidOpen, a release makes no jump.
  if (isTouchDown) {
    if (target_.Grounded() || target_.IsWallRide()) doubleTapCounter = 0;
    target_.MovePlayerUp();
  }
  isTouchDown = false;
  touchStartLocation.reset();
  touchStartLocationRaw.reset();
}

void HudPlayerControls::SteerWithTouch(Vec2 pointer, float screenWidth) {
  if (target_.Grounded() || target_.HasDroneBoard()) {
    // With a factor of 3, a drag of 0.1 screen widths moves the steering position by 0.3.
    const float travel = (pointer.x - lastTouchLocation.x) / screenWidth;
    target_.SetGameControllerX(Clamp(target_.GameControllerX() + travel * settings_.steeringInputFactor, -1.0f, 1.0f));
  }
  target_.UpdateHorizontalInputNormalized(target_.GameControllerX());
  if (touchStartLocationRaw) {
    target_.UpdateRailHorizontalInputNormalized((pointer.x - touchStartLocationRaw->x) / screenWidth *
                                                settings_.steeringInputFactor);
  }
  // Updated in the air too, so travel made there does not jerk the steering on landing.
  lastTouchLocation = pointer;
}

void HudPlayerControls::RunGamepad(float frameTime) {
  if (dropGamepadTimer) {
    *dropGamepadTimer -= frameTime;
    if (*dropGamepadTimer <= 0.0f) {
      target_.MovePlayerDown();
      dropGamepadTimer.reset();
    }
  }
  if (primaryInputSource != InputType::GameController) return;
  if (target_.Grounded() || target_.HasDroneBoard()) {
    // Full stick at a factor of 3 goes from the centre to the edge in a third of a second; a
    // centred stick keeps the position.
    const float change = frameTime * lastKnownJoystickDirection.x * settings_.gameControllerSteeringInputFactor;
    target_.SetGameControllerX(Clamp(target_.GameControllerX() + change, -1.0f, 1.0f));
  }
  target_.UpdateHorizontalInputNormalized(target_.GameControllerX());
}

void HudPlayerControls::OnDirection(Vec2 v, const GamepadInputSource& pad) {
  if ((v - lastKnownJoystickDirection).Length() > kStickChangeToSwitch) primaryInputSource = InputType::GameController;
  lastKnownJoystickDirection = v;
  if (v.Length() <= kStickRestRadius) {
    wasJoystickSwipeUsed = false;
    return;
  }
  // One swipe per tilt. A tilt with none of these buttons down stays armed, so B pressed later
  // still grabs at the next direction event.
  if (wasJoystickSwipeUsed) return;
  if (pad.IsButtonDown(GamepadButtonCode::B)) {
    wasJoystickSwipeUsed = true;
    target_.PerformGrabTrick(static_cast<Player::TrickDirection>(SwipeSector(v, settings_.grabTrickTypes)));
  } else if (pad.IsButtonDown(GamepadButtonCode::X)) {
    wasJoystickSwipeUsed = true;
  } else if (pad.IsButtonDown(GamepadButtonCode::Y)) {
    wasJoystickSwipeUsed = true;
    if (v.y < 0.0f && std::fabs(v.y) > std::fabs(v.x)) {
      target_.MovePlayerDown();
      target_.PerformManual();
      // The drop has just been made, so the one pending from the tap of Y must not follow.
      dropGamepadTimer.reset();
    }
  }
}

void HudPlayerControls::OnButtonTapped(GamepadButtonCode code) {
  primaryInputSource = InputType::GameController;
  if (code == GamepadButtonCode::Y) dropGamepadTimer = kGamepadDropDelay;
}

void HudPlayerControls::OnButtonReleased(GamepadButtonCode code) {
  switch (code) {
    case GamepadButtonCode::A:
      target_.MovePlayerUp();
      break;
    case GamepadButtonCode::B:
      target_.CancelGrab();
      break;
    case GamepadButtonCode::Y:
      target_.MovePlayerDown();
      dropGamepadTimer.reset();
      break;
    case GamepadButtonCode::X:
      break;
  }
}

void HudPlayerControls::DidOpen() {
  isTouchDown = false;
  touchStartLocation.reset();
  touchStartLocationRaw.reset();
  swipeStartLocation.reset();
  isTapAndHold = false;
  doubleTapCounter = 0;
}

// UpdateFrame does nothing while the skater has lost, so a drop left pending here would fire in
// the next run.
void HudPlayerControls::OnPlayerLost() {
  touchStartLocation.reset();
  dropGamepadTimer.reset();
  wasJoystickSwipeUsed = false;
  lastKnownJoystickDirection = {};
}

void HudPlayerControls::OnGameDidReset() { OnPlayerLost(); }

}  // namespace gv
