/*
 * Turns sideways finger movement into a steering position between -1 and 1. UpdateControls adds
 * each frame's movement to the mover's current value, and OnCompleted resets the tutorial once the
 * step has handed over.
 */
#include "ui/screens/tutorial/TutorialSteerMenuViewController.h"

#include "core/device/Device.h"
#include "core/input/Input.h"
#include "core/math/MathUtil.h"
#include "run/control/GameplayTutorialController.h"
#include "run/tuning/ConstantsController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"
#include "ui/screens/tutorial/TutorialManualMenuViewController.h"

namespace gv {

template class MenuSegue<TutorialSteerMenuViewController>;

void TutorialSteerMenuViewController::RegisterMembers(MenuMembers& members) {
  TutorialStepMenuViewController::RegisterMembers(members);
  members.Add(coinText);
}

void TutorialSteerMenuViewController::UpdateControls() {
  if (StartRunningOnTouch()) return;
  const Input& input = Input::Shared();
  if (!input.PointerHeld()) {
    ClearTouch();
    return;
  }
  const Vec2 touch = input.PointerPosition();
  // On a touch's first frame both locations are the same point, so the movement is 0 and the
  // steering does not jump to the finger.
  if (!touchStartLocation) {
    touchStartLocation = touch;
    lastTouchLocation = touch;
  }
  // The finger's sideways travel, in screen widths, moves the steering position.
  Player& skater = *Skater();
  const float width = static_cast<float>(Device::Shared().ScreenWidth());
  // A move of 108 pixels on a screen 1080 wide gives 0.1; with a factor of 2, say, that adds 0.2,
  // and a position of 0.9 is clamped to 1. A width of 0 counts as no movement.
  const float moved = width > 0.0f ? (touch.x - lastTouchLocation.x) / width : 0.0f;
  const float x = Clamp(skater.mover.GameControllerX() + moved * ConstantsController::Shared().player.steeringInputFactor,
                        -1.0f, 1.0f);
  skater.mover.SetGameControllerX(x);
  Tutorial()->UpdateHorizontalInputNormalized(x);
  lastTouchLocation = touch;
}

void TutorialSteerMenuViewController::OnCompleted() {
  if (GameplayTutorialController* tutorial = Tutorial()) tutorial->ResetTutorial();
}

}  // namespace gv
