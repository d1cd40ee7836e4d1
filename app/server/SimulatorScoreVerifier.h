#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/server/ScoreVerifier.h"

namespace gv {

/// Checks a score by replaying its recording in the headless simulator: `grindvale-sim --replay
/// FILE` in a process of its own, which prints the run's summary as it would for the original
/// run. A process per replay keeps the server safe from a recording that makes the simulation
/// misbehave (it is killed at the time limit, and its crash is only a refusal), and lets replays
/// run side by side on the machine's cores (the game runs one simulation per process).
class SimulatorScoreVerifier final : public ScoreVerifier {
 public:
  struct Settings {
    std::string simulator;  ///< the simulator program's path
    int workers = 2;        ///< replays at once; more requests wait their turn
    int timeLimitSeconds = 20;  ///< a replay still running then is stopped and refused
    /// Posts that may wait for a worker; one more is refused as unavailable (the client tries
    /// again later), so waiting replays never hold every request thread of the server.
    int waitingPosts = 4;
  };

  /// Asks the simulator whether it replays recordings (its usage names --replay); a simulator
  /// that is missing or cannot leaves every score refused as uncheckable.
  explicit SimulatorScoreVerifier(Settings settings);

  bool CanReplay() const { return canReplay_; }
  ScoreCheck Check(int64_t postedScore, const std::vector<uint8_t>& recording) override;

  /// The score in the simulator's summary line ({"summary": {"score": N}}); nothing when the
  /// output holds no such line.
  static std::optional<int64_t> ScoreOfSummary(const std::string& output);

 private:
  struct Finished {
    bool started = false;
    bool timedOut = false;
    int exitStatus = -1;  ///< the process's exit code; -1 when it was ended by a signal
    std::string output;
    std::string errors;
  };
  /// Runs the simulator with flags, reading what it prints, until it ends or the time limit.
  Finished RunSimulator(const std::vector<std::string>& flags) const;

  Settings settings_;
  bool canReplay_ = false;
  std::mutex mutex_;
  std::condition_variable freed_;
  int running_ = 0;
  int waiting_ = 0;
};

}  // namespace gv
