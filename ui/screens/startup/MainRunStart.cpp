#include "ui/screens/startup/MainRunStart.h"

#include "audio/SoundPlayer.h"
#include "core/log/DevLog.h"
#include "core/random/Random.h"
#include "progression/AnalyticsReporter.h"
#include "progression/DailyRideController.h"
#include "run/control/GameplayController.h"
#include "run/skater/Player.h"
#include "services/analytics/Analytics.h"
#include "ui/framework/MenuViewController.h"

namespace gv {

namespace {
GameplayController* RunToStart(const MenuViewController& from) {
  GameplayController* run = GameplayController::Shared();
  if (run == nullptr) DevLog::Error("menu " + from.GetNode().Name(), "the scene has no main run; play does nothing");
  return run;
}

void StartLaidRun(GameplayController& run, MenuViewController& from,
                  MenuSegue<GameplayHUDMenuViewController>& gameplaySegue) {
  AnalyticsReporter::Shared().ReportEvent(Analytics::GameStarted, {});
  run.StartGame();
  from.PerformSegue(gameplaySegue);
  SoundPlayer::Shared().PlayMusic(MusicType::Gameplay);
}
}  // namespace

void StartMainRun(MenuViewController& from, MenuSegue<GameplayHUDMenuViewController>& gameplaySegue) {
  GameplayController* run = RunToStart(from);
  if (run == nullptr) return;
  DailyRideController::Shared().EndRide();
  StartLaidRun(*run, from, gameplaySegue);
}

void StartDailyRide(MenuViewController& from, MenuSegue<GameplayHUDMenuViewController>& gameplaySegue) {
  GameplayController* run = RunToStart(from);
  if (run == nullptr) return;
  DailyRideController& daily = DailyRideController::Shared();
  daily.BeginRide();
  // The course is laid from the day's seed alone, whatever was drawn before.
  Random::Shared().Reseed(daily.TodaysSeed());
  run->ResetGame();
  StartLaidRun(*run, from, gameplaySegue);
}

bool IsMainRunRunning() {
  const GameplayController* run = GameplayController::Shared();
  const Player* skater = run != nullptr ? run->player.Get() : nullptr;
  return skater != nullptr && skater->IsRunning();
}

}  // namespace gv
