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

namespace gv::sim {

SimRun::SimRun(Engine& engine, GameplayController& run, InputScript* script, RunTrace* trace)
    : engine_(engine), run_(run), script_(script), trace_(trace) {}

nlohmann::ordered_json SimRun::Play(double seconds) {
  Player* skater = run_.player.Get();
  RunTally tally(skater);
  TileTally tiles(run_.Course(), skater);
  const AutoplayBot* bot = engine_.GetSystem<AutoplayBot>();
  run_.StartGame();

  const Time& time = engine_.GetTime();
  const double stepSeconds = static_cast<double>(engine_.Loop().FixedStepNanoseconds()) * 1e-9;
  const auto steps = static_cast<long long>(std::llround(seconds / stepSeconds));
  bool ended = false;
  RivalTally rivals;
  for (long long i = 0; i < steps && !ended; ++i) {
    if (script_ != nullptr &&
        !script_->ApplyDue(time.TimeSinceStart(), {engine_.GetInput(), &run_}, scriptError_)) {
      break;
    }
    engine_.RunFixedFrames(stepSeconds);
    tally.AfterStep();
    tiles.AfterStep();
    if (trace_ != nullptr) trace_->WriteStep(time.TimeSinceStart(), run_, bot);
    rivals.Observe(run_);
    ended = run_.IsOver();
  }

  nlohmann::ordered_json summary;
  summary["distance"] = skater != nullptr ? skater->points.distanceTraveled : 0.0f;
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
