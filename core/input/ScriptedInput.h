#pragma once

#include <vector>

#include "core/input/Input.h"

namespace gv {

/// A timeline of input events for tests and the simulator: each event is pushed into the input
/// state when the game time reaches its time.
class ScriptedInput {
 public:
  struct Timed {
    double time = 0;
    InputEvent event;
  };

  void Add(double time, InputEvent event);
  void Tap(double time, Vec2 position, double holdSeconds = 0.05);
  void Swipe(double time, Vec2 from, Vec2 to, double seconds, int moves = 4);

  /// Pushes every event due at or before now into input, in time order.
  void Feed(Input& input, double now);
  bool Finished() const { return next_ >= events_.size(); }

 private:
  std::vector<Timed> events_;
  size_t next_ = 0;
  bool sorted_ = true;
};

}  // namespace gv
