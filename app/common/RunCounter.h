#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/engine/Engine.h"
#include "core/events/Event.h"
#include "core/scene/Refs.h"

namespace gv {

class GameplayController;

/// Counts the main runs the screens start and end, for tools and tests that check a playthrough.
/// A run starts when the skater sets off; it ends when its revive offer runs out, or when it is
/// reset while still on (quit from the pause screen). It follows the shared run controller, which
/// appears once the root screen has set the runs up, and looks after every frame.
class RunCounter final : public EngineSystem {
 public:
  /// What a run had when it ended.
  struct EndedRun {
    int score = 0;
    int coins = 0;           ///< coins collected in the run
    float distance = 0.0f;   ///< units travelled
    bool quit = false;       ///< reset while on (quit from the pause screen) rather than over
    /// The most seconds left seen of each powerup the run started (its length, less the frame it
    /// was seen in), by the report's names; a powerup never started is absent.
    std::map<std::string, float> longestPowerups;
  };

  RunCounter() = default;
  ~RunCounter() override;
  RunCounter(const RunCounter&) = delete;
  RunCounter& operator=(const RunCounter&) = delete;

  void AfterFrame() override;

  int Started() const { return started_; }
  int Ended() const { return static_cast<int>(ended_.size()); }
  /// The runs that ended, in order.
  const std::vector<EndedRun>& EndedRuns() const { return ended_; }
  /// A run has started and not ended yet (paused, crashed and reviving included).
  bool IsRunOn() const { return on_; }
  /// The run controller followed, or nullptr before the runs are set up.
  GameplayController* Run() const { return run_.Get(); }

 private:
  void Follow(GameplayController* run);
  void Unfollow();
  void OnReset();
  void End(bool quit);

  CompRef<GameplayController> run_;
  EventToken resetToken_ = 0;
  int started_ = 0;
  std::vector<EndedRun> ended_;
  EndedRun last_;  ///< the run on, as of the last look: a reset clears the skater before it is heard
  bool on_ = false;
};

}  // namespace gv
