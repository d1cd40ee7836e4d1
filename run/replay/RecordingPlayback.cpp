/*
 * Feeds a recorded run back to its controller. Begin hooks in the input source and seed and resets
 * the game; from then on InputsBefore hands out inputs by tick while RunNextFrame steps through
 * the frame runs, each with its own cursor.
 */
#include "run/replay/RecordingPlayback.h"

#include <utility>

#include "core/engine/Engine.h"
#include "run/control/GameplayController.h"

namespace gv {

// InputsBefore returns views into this copy, so it must not change afterwards.
RecordingPlayback::RecordingPlayback(RunRecording recording) : recording_(std::move(recording)) {
  inputs_.reserve(recording_.inputs.size());
  for (const RecordedInput& recorded : recording_.inputs) inputs_.push_back(recorded.input);
}

RecordingPlayback::~RecordingPlayback() { End(); }

void RecordingPlayback::Begin(GameplayController& run) {
  run_ = &run;
  nextInput_ = 0;
  frameRun_ = 0;
  frameInRun_ = 0;
  // Source and seed go in before the reset, which starts the new run.
  run.SetInputSource(this);
  run.SetNextRunSeed(recording_.seed);
  run.ResetGame();
}

void RecordingPlayback::End() {
  // A controller that is no longer the shared one is left alone.
  if (run_ != nullptr && GameplayController::Shared() == run_) run_->SetInputSource(nullptr);
  run_ = nullptr;
}

// Ticks must be asked for in rising order. With inputs at 3, 3 and 7, asking for 3 gives two, and
// asking again gives none.
std::span<const RunInput> RecordingPlayback::InputsBefore(uint32_t tick) {
  const std::vector<RecordedInput>& recorded = recording_.inputs;
  while (nextInput_ < recorded.size() && recorded[nextInput_].tick < tick) ++nextInput_;
  const size_t first = nextInput_;
  while (nextInput_ < recorded.size() && recorded[nextInput_].tick == tick) ++nextInput_;
  return std::span<const RunInput>(inputs_).subspan(first, nextInput_ - first);
}

bool RecordingPlayback::RunNextFrame(Engine& engine) {
  if (Finished()) return false;
  const RecordedFrames& frames = recording_.frames[frameRun_];
  engine.RunFrameAsRecorded(frames.frameNanoseconds, frames.fixedSteps, frames.withFrame);
  if (++frameInRun_ == frames.count) {
    ++frameRun_;
    frameInRun_ = 0;
  }
  return true;
}

bool RecordingPlayback::Finished() const { return frameRun_ >= recording_.frames.size(); }

}  // namespace gv
