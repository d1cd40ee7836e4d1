#include "ui/screens/startup/MainRunStart.h"

#include "audio/SoundPlayer.h"
#include "core/log/DevLog.h"
#include "progression/AnalyticsReporter.h"
#include "run/control/GameplayController.h"
#include "run/skater/Player.h"
#include "services/analytics/Analytics.h"
#include "ui/framework/MenuViewController.h"

namespace gv {

void StartMainRun(MenuViewController& from, MenuSegue<GameplayHUDMenuViewController>& gameplaySegue) {
  GameplayController* run = GameplayController::Shared();
  if (run == nullptr) {
    DevLog::Error("menu " + from.GetNode().Name(), "the scene has no main run; play does nothing");
    return;
  }
  AnalyticsReporter::Shared().ReportEvent(Analytics::GameStarted, {});
  run->StartGame();
  from.PerformSegue(gameplaySegue);
  SoundPlayer::Shared().PlayMusic(MusicType::Gameplay);
}

bool IsMainRunRunning() {
  const GameplayController* run = GameplayController::Shared();
  const Player* skater = run != nullptr ? run->player.Get() : nullptr;
  return skater != nullptr && skater->IsRunning();
}

}  // namespace gv
