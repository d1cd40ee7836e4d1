#include "ui/screens/runflow/GameplayHeadstartMenuViewController.h"

#include "run/control/GameplayController.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

// The HUD's link to this screen (declared there without the screen's class).
template class MenuSegue<GameplayHeadstartMenuViewController>;

int GameplayHeadstartMenuViewController::Price() const { return ConstantsController::Shared().gamePowerups.headstartCost; }

const std::string& GameplayHeadstartMenuViewController::RewardName() const {
  return ConstantsController::Shared().rewardAds.headstartAd;
}

void GameplayHeadstartMenuViewController::Grant(GameplayController& run) const { run.EnableHeadstart(false); }

}  // namespace gv
