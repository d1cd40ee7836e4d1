/*
 * Reads the tutorial's skater, its course and the step opened last into one flat JSON object, or
 * gives null unless both skater and course exist.
 */
#include "app/common/TutorialStateReport.h"

#include "run/control/GameplayTutorialController.h"
#include "ui/screens/tutorial/TutorialRootMenuViewController.h"

namespace gv {

nlohmann::ordered_json TutorialStateJson() {
  const GameplayTutorialController* tutorial = GameplayTutorialController::Shared();
  const Player* skater = tutorial != nullptr ? tutorial->player.Get() : nullptr;
  const TutorialEnvironmentController* course = tutorial != nullptr ? tutorial->environmentController.Get() : nullptr;
  if (skater == nullptr || course == nullptr) return nullptr;
  const Vec3 position = skater->Position();
  // Progress is the front tile's z with its sign turned: a tile at -12 reads as 12. Before there
  // are tiles it is 0.
  const float courseZ = course->activeTiles.empty() ? 0.0f : -course->activeTiles.front()->GetNode().LocalPosition().z;
  nlohmann::ordered_json out;
  out["step"] = TutorialRootMenuViewController::CurrentTutorialStep;
  out["courseZ"] = courseZ;
  out["position"] = {position.x, position.y, position.z};
  out["coins"] = skater->coins;
  out["running"] = skater->IsRunning();
  out["lost"] = skater->HasLost();
  return out;
}

}  // namespace gv
