#pragma once

#include <string_view>

namespace gv {

/// What a behaviour (or the game) learns about a playing state. The name views the controller's
/// storage: read it during the call, do not keep it past a controller change.
struct StateInfo {
  std::string_view name;
  int index = -1;              ///< the state's position in its controller
  float length = 0.0f;         ///< seconds of one play-through at playback speed 1 (the state's speed applied)
  float time = 0.0f;           ///< seconds spent in the state since it was entered, in animator time
  float normalizedTime = 0.0f; ///< time / length; the whole part counts completed loops
  bool loop = false;
};

}  // namespace gv
