#pragma once

#include <cstdint>
#include <optional>

#include "run/control/RunInput.h"
#include "run/replay/RunRecording.h"

namespace gv {

/// Records the run it belongs to: each course laid begins a recording, which takes the saved state
/// when the run starts, and then how the run's ticks fall into frames and every input it takes,
/// until the next course is laid. The run controller tells it what happens.
class RunRecorder {
 public:
  /// A new course was laid from `seed`: the recording before ends here.
  void CourseLaid(uint64_t seed);
  /// The run is about to run its next tick, a fixed step or a frame.
  void TickBegins(bool fixedStep);
  /// The run takes `input` before `tick`, before it acts (a start takes the saved state first).
  void InputTaken(uint32_t tick, const RunInput& input);

  /// The recording of the last run that started: the one on now, up to this tick, or the one
  /// before it when this course has not started yet. Nothing before the first start.
  std::optional<RunRecording> LastRun() const;

 private:
  /// The recording so far, its frames closed.
  RunRecording Closed() const;

  RunRecording current_;
  bool started_ = false;      ///< the current course's run has started
  uint16_t pendingSteps_ = 0; ///< fixed steps run since the last frame
  std::optional<RunRecording> previous_;
};

}  // namespace gv
