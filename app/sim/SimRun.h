#pragma once

#include <nlohmann/json.hpp>

namespace gv {
class Engine;
class GameplayController;
}

namespace gv::sim {

class RunTrace;
class SimScript;

/// A main run played in the simulator: started at once, fed its script, traced step by step, and
/// played until it ends (a final crash whose revive offer ran out) or the time is up.
class SimRun {
 public:
  SimRun(Engine& engine, GameplayController& run, SimScript* script, RunTrace* trace);

  /// Plays at most `seconds` of simulated time; returns the run's summary:
  ///   {"distance": units, "secondsSurvived": s, "crashes": n, "score": n, "ended": bool, and the
  ///    tally's figures (RunTally::WriteSummary), "rivals": RivalTally's summary}
  nlohmann::ordered_json Play(double seconds);

 private:
  Engine& engine_;
  GameplayController& run_;
  SimScript* script_;
  RunTrace* trace_;
};

}  // namespace gv::sim
