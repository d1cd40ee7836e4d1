#pragma once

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
  RunCounter() = default;
  ~RunCounter() override;
  RunCounter(const RunCounter&) = delete;
  RunCounter& operator=(const RunCounter&) = delete;

  void AfterFrame() override;

  int Started() const { return started_; }
  int Ended() const { return ended_; }
  /// A run has started and not ended yet (paused, crashed and reviving included).
  bool IsRunOn() const { return on_; }
  /// The run controller followed, or nullptr before the runs are set up.
  GameplayController* Run() const { return run_.Get(); }

 private:
  void Follow(GameplayController* run);
  void Unfollow();
  void OnReset();

  CompRef<GameplayController> run_;
  EventToken resetToken_ = 0;
  int started_ = 0;
  int ended_ = 0;
  bool on_ = false;
};

}  // namespace gv
