#include "ui/screens/tutorial/TutorialStartMenuViewController.h"

#include "core/input/Input.h"
#include "run/skater/Player.h"
#include "ui/screens/tutorial/TutorialJumpMenuViewController.h"

namespace gv {

void TutorialStartMenuViewController::RegisterMembers(MenuMembers& members) {
  TutorialStepMenuViewController::RegisterMembers(members);
  members.Add(coinText);
}

int TutorialStartMenuViewController::GoalCount() const {
  const Player* skater = Skater();
  return skater != nullptr ? skater->coins : 0;
}

void TutorialStartMenuViewController::PlaceSkater() { ReviveAt("__Start"); }

void TutorialStartMenuViewController::UpdateControls() {
  if (StartRunningOnTouch()) return;
  Player* skater = Skater();
  const Input& input = Input::Shared();
  if (!input.PointerHeld()) {
    // Lifting the finger stops the skater where it is; touching again rolls on.
    skater->mover.StopRunning();
    skater->mover.SetVelocity(Vec3::Zero());
    ClearTouch();
    return;
  }
  if (!touchStartLocation) touchStartLocation = input.PointerPosition();
  SteeringNeutral();
}

}  // namespace gv
