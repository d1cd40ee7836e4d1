#pragma once

#include <algorithm>

namespace gv {

/// The wait before trying the game services server again: a second (at 60 frames a second) after
/// the first failure, doubling with each failure to about a minute. Counted in frames, so it
/// pauses while the game does.
class RetryWait {
 public:
  static constexpr int kFirstFrames = 60;
  static constexpr int kLongestFrames = 3600;

  /// Starts the next, longer wait; returns its length in frames.
  int Start() {
    length_ = std::clamp(length_ * 2, kFirstFrames, kLongestFrames);
    left_ = length_;
    return length_;
  }
  /// After a success: no wait is left, and the next failure waits the shortest time again.
  void Reset() {
    length_ = 0;
    left_ = 0;
  }
  bool Waiting() const { return left_ > 0; }
  /// Counts one frame of a wait; true on the frame it ends.
  bool Tick() { return left_ > 0 && --left_ == 0; }

 private:
  int length_ = 0;
  int left_ = 0;
};

}  // namespace gv
