#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace gv {
class Engine;
class GameplayController;
class InputScript;
class RecordingPlayback;
}

namespace gv::sim {

class RunTrace;

/// A main run played in the simulator: started at once, fed its script, traced step by step, and
/// played until it ends (a final crash whose revive offer ran out) or the time is up.
class SimRun {
 public:
  SimRun(Engine& engine, GameplayController& run, InputScript* script, RunTrace* trace);

  /// Plays at most `seconds` of simulated time; returns the run's summary:
  ///   {"distance": units, "secondsSurvived": s, "crashes": n, "score": n, "ended": bool, and the
  ///    tally's figures (RunTally::WriteSummary), "rivals": RivalTally's summary,
  ///    "course": TileTally's summary}
  /// A script line that cannot be played (a tap: there are no menus) stops the ride there.
  nlohmann::ordered_json Play(double seconds);
  /// Plays a recording back instead, frame for frame as it was recorded (the playback has laid
  /// its course), and returns the same summary as the recorded ride's.
  nlohmann::ordered_json Replay(RecordingPlayback& playback);
  /// Why the script stopped the ride; empty when it did not.
  const std::string& ScriptError() const { return scriptError_; }

 private:
  /// Watches the run from `start` on while nextFrame runs a frame, until the run is over; the
  /// summary of the ride.
  nlohmann::ordered_json Ride(const std::function<void()>& start, const std::function<bool()>& nextFrame);

  Engine& engine_;
  GameplayController& run_;
  InputScript* script_;
  RunTrace* trace_;
  std::string scriptError_;
};

}  // namespace gv::sim
