/*
 * Rolls the skater straight ahead while the finger is down and stops it when the finger lifts;
 * StartRunningOnTouch sets it going again on the next press.
 */
#include "ui/screens/tutorial/TutorialStartMenuViewController.h"

#include "core/input/Input.h"
#include "run/skater/Player.h"
#include "ui/screens/tutorial/TutorialJumpMenuViewController.h"
#include "ui/screens/startup/NewUserMenuViewController.h"

namespace gv {

template class MenuSegue<TutorialStartMenuViewController>;

void TutorialStartMenuViewController::RegisterMembers(MenuMembers& members) {
  TutorialStepMenuViewController::RegisterMembers(members);
  members.Add(coinText);
}

// Unlike the base version, this does not call NextStep; it only puts the skater at the start
// point.
void TutorialStartMenuViewController::PlaceSkater() { ReviveAt("__Start"); }

void TutorialStartMenuViewController::UpdateControls() {
  if (StartRunningOnTouch()) return;
  const Input& input = Input::Shared();
  if (!input.PointerHeld()) {
    // Lifting the finger stops the skater where it is; touching again rolls on.
    StopSkater();
    ClearTouch();
    return;
  }
  if (!touchStartLocation) touchStartLocation = input.PointerPosition();
  SteeringNeutral();
}

}  // namespace gv
