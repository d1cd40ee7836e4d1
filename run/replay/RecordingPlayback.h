#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "run/control/RunInput.h"
#include "run/replay/RunRecording.h"

namespace gv {

class Engine;
class GameplayController;

/// Plays a recording back on the run: lays its course from its seed, then feeds the run the
/// recorded inputs at their ticks (the run takes no other input meanwhile) and, where the
/// playback drives the game's frames itself, runs them laid out as they were recorded. The saved
/// state the run starts from is the caller's to put in place first (RunStartState::Apply).
class RecordingPlayback final : public RunInputSource {
 public:
  explicit RecordingPlayback(RunRecording recording);
  ~RecordingPlayback() override;
  RecordingPlayback(const RecordingPlayback&) = delete;
  RecordingPlayback& operator=(const RecordingPlayback&) = delete;

  /// Lays the recorded course on `run` and takes over its input.
  void Begin(GameplayController& run);
  /// Gives the run its input back (also when the playback goes away).
  void End();
  /// Runs the next recorded frame on the engine; false once every frame has run.
  bool RunNextFrame(Engine& engine);
  /// Every recorded tick has been run.
  bool Finished() const;

  const RunRecording& Recording() const { return recording_; }

  std::span<const RunInput> InputsBefore(uint32_t tick) override;

 private:
  RunRecording recording_;
  std::vector<RunInput> inputs_;  ///< the recording's inputs in order, without their ticks
  size_t nextInput_ = 0;
  size_t frameRun_ = 0;       ///< index into the recording's frame runs
  uint32_t frameInRun_ = 0;   ///< frames of that run already played
  GameplayController* run_ = nullptr;
};

}  // namespace gv
