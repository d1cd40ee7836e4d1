#pragma once

#include "core/events/Event.h"
#include "core/scene/Refs.h"
#include "run/ghost/GhostTrack.h"

namespace gv {

class Player;

/// Notes a skater's ride as a ghost track, one step for each step it travels (the same steps a
/// GhostRider moves by), so the ride can come back as a ghost.
class GhostTrackRecorder {
 public:
  /// Created on first use; a fresh one with every engine.
  static GhostTrackRecorder& Shared();

  /// Starts a new track of `skater`'s ride from here.
  void Begin(Player& skater);
  /// Stops noting; the track stays.
  void End();
  const GhostTrack& Track() const { return track_; }

 private:
  GhostTrack track_;
  CompRef<Player> skater_;
  EventToken moveToken_{};
};

}  // namespace gv
