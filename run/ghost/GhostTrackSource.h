#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/engine/SharedSlot.h"
#include "run/ghost/GhostTrack.h"

namespace gv {

/// Turns a run recording into the track its ghost rides, by playing the recording again apart from
/// the game. The front ends install one; without one there are no ghosts.
class GhostTrackSource {
 public:
  virtual ~GhostTrackSource() = default;
  /// The recorded run's track, one step for each step it rode; nothing (with the reason in
  /// `error`) for bytes that are not a sound recording.
  virtual std::optional<GhostTrack> TrackOf(std::span<const uint8_t> recording, std::string& error) = 0;

  /// The installed source, or nullptr.
  static GhostTrackSource* Shared() { return SharedSlot<GhostTrackSource>::Get(); }
  static void Install(GhostTrackSource* source) { SharedSlot<GhostTrackSource>::Install(source); }
};

}  // namespace gv
