#include "ui/screens/runflow/GameplayScoreBoosterMenuViewController.h"

#include "run/control/GameplayController.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

// The HUD's link to this screen (declared there without the screen's class).
template class MenuSegue<GameplayScoreBoosterMenuViewController>;

int GameplayScoreBoosterMenuViewController::Price() const {
  return ConstantsController::Shared().gamePowerups.scoreBoosterCost;
}

const std::string& GameplayScoreBoosterMenuViewController::RewardName() const {
  return ConstantsController::Shared().rewardAds.scoreBoosterAd;
}

void GameplayScoreBoosterMenuViewController::Grant(GameplayController& run) const { run.EnableScoreBooster(false); }

}  // namespace gv
