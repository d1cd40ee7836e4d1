/*
 * Starts the one shared run as an ordinary run or as the daily ride, and tells whether its skater
 * is riding. Both starts look up the run first, then set the daily ride, ghost and track recorder
 * to suit the mode, and end in the same last steps. The mode must be settled before those steps,
 * because they call StartGame.
 */
#include "ui/screens/startup/MainRunStart.h"

#include "audio/SoundPlayer.h"
#include "core/log/DevLog.h"
#include "progression/AnalyticsReporter.h"
#include "progression/DailyRideController.h"
#include "run/control/GameplayController.h"
#include "run/ghost/GhostRider.h"
#include "run/ghost/GhostTrackRecorder.h"
#include "run/skater/Player.h"
#include "services/analytics/Analytics.h"
#include "ui/framework/MenuViewController.h"

namespace gv {

namespace {
// Null tells the caller to return before it has changed any daily ride, ghost or recorder state.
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

/// Today's best daily ride, when there is one, rides beside the skater as its ghost.
void RideTodaysGhost(Player& skater) {
  // Having no stored ride is an ordinary case and logs nothing, unlike bytes that fail to decode.
  const std::optional<std::vector<uint8_t>> stored = DailyRideController::Shared().TodaysBestGhost();
  if (!stored) return;
  std::string error;
  std::optional<GhostTrack> track = GhostTrack::Decode(*stored, error);
  if (!track) {
    DevLog::Error("daily ride", "the day's best ride cannot be read (" + error + "); this ride has no ghost");
    return;
  }
  GhostRider::Shared().Ride(std::move(*track), skater);
}
}  // namespace

void StartMainRun(MenuViewController& from, MenuSegue<GameplayHUDMenuViewController>& gameplaySegue) {
  GameplayController* run = RunToStart(from);
  if (run == nullptr) return;
  // Whatever a daily ride left behind is ended here, so its ghost and recording do not carry over
  // into an ordinary run.
  DailyRideController::Shared().EndRide();
  GhostRider::Shared().Stop();
  GhostTrackRecorder::Shared().End();
  StartLaidRun(*run, from, gameplaySegue);
}

void StartDailyRide(MenuViewController& from, MenuSegue<GameplayHUDMenuViewController>& gameplaySegue) {
  GameplayController* run = RunToStart(from);
  if (run == nullptr) return;
  DailyRideController& daily = DailyRideController::Shared();
  daily.BeginRide();
  // The day's course is laid in place of the one waiting, from the day's seed alone.
  run->SetNextRunSeed(daily.TodaysSeed());
  // The seed has to be set before this reset, which lays the course from it.
  run->ResetGame();
  // The old ghost is stopped first, since RideTodaysGhost may return without setting a new one.
  GhostRider::Shared().Stop();
  if (Player* skater = run->player.Get()) {
    RideTodaysGhost(*skater);
    GhostTrackRecorder::Shared().Begin(*skater);
  }
  StartLaidRun(*run, from, gameplaySegue);
}

bool IsMainRunRunning() {
  const GameplayController* run = GameplayController::Shared();
  // A missing run or a missing skater counts as not running.
  const Player* skater = run != nullptr ? run->player.Get() : nullptr;
  return skater != nullptr && skater->IsRunning();
}

}  // namespace gv
