#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "core/audio/AudioBackend.h"

namespace gv {

/// Renders clips a part at a time within a budget of time per call, so synthesising the game's
/// sounds never holds up a frame for long. Shorter clips come first (the effects are ready long
/// before the music), unless one is asked for: that one moves to the front.
class ClipBaker {
 public:
  using Ready = std::function<void(AudioClipId id, std::vector<int16_t> samples, int sampleRate)>;

  void Add(AudioClipId id, AudioClip clip);
  /// Renders this clip next, when it is still waiting.
  void Prefer(AudioClipId id);
  /// Renders parts until `budgetSeconds` of wall time have gone (at least one part is rendered);
  /// each clip whose last part is done is handed to `ready` as 16-bit samples.
  void Bake(double budgetSeconds, const Ready& ready);
  bool Idle() const { return pending_.empty(); }

 private:
  struct Pending {
    AudioClipId id;
    AudioClip clip;
    std::vector<float> mixed;
    size_t nextPart = 0;
  };
  std::deque<Pending> pending_;
};

}  // namespace gv
