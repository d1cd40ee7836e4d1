/*
 * Rides one run to its end or to the last frame allowed, and sums it up. Play and Replay differ
 * only in the two functions they hand to Ride: how the run starts and how the next frame is made.
 * Ride lets the tallies look after each frame, so a live ride and its replay are measured alike.
 */
#include "app/sim/SimRun.h"

#include <cmath>

#include "app/common/InputScript.h"
#include "app/sim/RivalTally.h"
#include "app/sim/RunTally.h"
#include "app/sim/RunTrace.h"
#include "app/sim/TileTally.h"
#include "core/engine/Engine.h"
#include "run/autoplay/AutoplayBot.h"
#include "run/control/GameplayController.h"
#include "run/replay/RecordingPlayback.h"

namespace gv::sim {

SimRun::SimRun(Engine& engine, GameplayController& run, InputScript* script, RunTrace* trace)
    : engine_(engine), run_(run), script_(script), trace_(trace) {}

nlohmann::ordered_json SimRun::Play(double seconds) {
  const Time& time = engine_.GetTime();
  const double stepSeconds = static_cast<double>(engine_.Loop().FixedStepNanoseconds()) * 1e-9;
  const auto steps = static_cast<long long>(std::llround(seconds / stepSeconds));
  long long step = 0;
  return Ride([&] { run_.StartGame(); }, [&] {
    // The count is tested before it is raised, so exactly `steps` frames run; with 0 the run
    // starts but no frame follows.
    if (step++ >= steps) return false;
    if (script_ != nullptr &&
        !script_->ApplyDue(time.TimeSinceStart(), {engine_.GetInput(), &run_}, scriptError_)) {
      return false;
    }
    engine_.RunFixedFrames(stepSeconds);
    return true;
  });
}

nlohmann::ordered_json SimRun::Replay(RecordingPlayback& playback) {
  return Ride([] {}, [&] { return playback.RunNextFrame(engine_); });
}

nlohmann::ordered_json SimRun::Ride(const std::function<void()>& start, const std::function<bool()>& nextFrame) {
  Player* skater = run_.player.Get();
  RunTally tally(skater);
  TileTally tiles(run_.Course(), skater);
  const AutoplayBot* bot = engine_.GetSystem<AutoplayBot>();
  start();
  const Time& time = engine_.GetTime();
  bool ended = false;
  RivalTally rivals;
  // ended is tested first, so no frame is asked for once the run is over.
  while (!ended && nextFrame()) {
    tally.AfterStep();
    tiles.AfterStep();
    if (trace_ != nullptr) trace_->WriteStep(time.TimeSinceStart(), run_, bot);
    rivals.Observe(run_);
    ended = run_.IsOver();
  }

  nlohmann::ordered_json summary;
  summary["distance"] = skater != nullptr ? skater->points.distanceTraveled : 0.0f;
  // An ended ride counts up to its last crash: a crash at 42 s in a run that is over at 47 s gives
  // 42.
  summary["secondsSurvived"] = ended ? tally.LastCrashSeconds() : time.TimeSinceStart();
  summary["crashes"] = tally.Crashes();
  summary["score"] = skater != nullptr ? skater->points.score : 0;
  summary["ended"] = ended;
  tally.WriteSummary(summary);
  summary["rivals"] = rivals.Summary();
  summary["course"] = tiles.Summary();
  return summary;
}

}  // namespace gv::sim
