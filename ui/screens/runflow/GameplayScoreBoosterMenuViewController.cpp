#include "ui/screens/runflow/GameplayScoreBoosterMenuViewController.h"

#include "run/control/GameplayController.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

int GameplayScoreBoosterMenuViewController::Price() const {
  return ConstantsController::Shared().gamePowerups.scoreBoosterCost;
}

const std::string& GameplayScoreBoosterMenuViewController::RewardName() const {
  return ConstantsController::Shared().rewardAds.scoreBoosterAd;
}

void GameplayScoreBoosterMenuViewController::Grant(GameplayController& run) const { run.EnableScoreBooster(false); }

}  // namespace gv
