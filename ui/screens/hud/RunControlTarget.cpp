/*
 * Forwards the HUD's gesture calls to the run controller and answers its state questions from the
 * skater the run holds at that moment. Each query fetches the skater anew through Skater() and
 * caches nothing, so a replaced or missing skater is noticed on the very next call.
 */
#include "ui/screens/hud/RunControlTarget.h"

#include "run/control/GameplayController.h"

namespace gv {

const Player* GameplayControlTarget::Skater() const { return run_.player.Get(); }

bool GameplayControlTarget::Grounded() const {
  const Player* skater = Skater();
  return skater == nullptr || skater->Grounded();
}

bool GameplayControlTarget::HasLost() const {
  const Player* skater = Skater();
  return skater == nullptr || skater->mover.HasLost();
}

bool GameplayControlTarget::IsWallRide() const {
  const Player* skater = Skater();
  // The null test has to come first: && stops there, so points is not read through a null pointer.
  return skater != nullptr && skater->points.isWallRide;
}

bool GameplayControlTarget::HasDroneBoard() const {
  const Player* skater = Skater();
  return skater != nullptr && skater->points.HasDroneBoard();
}

float GameplayControlTarget::GameControllerX() const {
  const Player* skater = Skater();
  // Without a skater the steering reads as 0, the middle of its -1 ... 1 range.
  return skater != nullptr ? skater->mover.GameControllerX() : 0.0f;
}

void GameplayControlTarget::SetGameControllerX(float x) {
  // Without a skater the value is dropped, not kept for the next one.
  if (Player* skater = run_.player.Get()) skater->mover.SetGameControllerX(x);
}

void GameplayControlTarget::MovePlayerUp() { run_.MovePlayerUp(); }
void GameplayControlTarget::MovePlayerDown() { run_.MovePlayerDown(); }
void GameplayControlTarget::PerformManual() { run_.PerformManual(); }
void GameplayControlTarget::PerformGrabTrick(Player::TrickDirection direction) { run_.PerformGrabTrick(direction); }
void GameplayControlTarget::CancelGrab() { run_.CancelGrab(); }
void GameplayControlTarget::UpdateHorizontalInputNormalized(float input) {
  run_.UpdateHorizontalInputNormalized(input);
}
void GameplayControlTarget::UpdateRailHorizontalInputNormalized(float input) {
  run_.UpdateRailHorizontalInputNormalized(input);
}

}  // namespace gv
