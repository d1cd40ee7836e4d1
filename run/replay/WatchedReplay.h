#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "run/replay/RecordingPlayback.h"
#include "run/replay/ReplayRunReport.h"
#include "run/replay/RunRecording.h"
#include "run/replay/RunStartState.h"

namespace gv {

class Engine;
class GameplayController;
class RunReport;

/// A recorded run played back on the game's own run for the player to watch: the course laid
/// from the recording's seed and the saved values it started from, the run fed the recorded
/// inputs only, and nothing the run reports counted. Stopping it (the replay ran out, or the
/// player skipped it) puts back the saved values and the run report as they were, and pauses
/// the run where it stands, so the saved state ends exactly as it was before watching.
class WatchedReplay {
 public:
  /// The one replay of the game (a fresh one per engine).
  static WatchedReplay& Shared();

  /// Lays the recorded course on `run` and starts feeding it; a replay already playing stops first.
  void Start(GameplayController& run, const RunRecording& recording);
  /// Ends the replay, if one plays; the run keeps its state, paused.
  void Stop();
  bool IsPlaying() const { return playback_ != nullptr; }
  /// Runs the replay's next frame laid out as it was recorded (its frame time and fixed steps),
  /// so a window whose frames come at other times still shows the ride as it went. False when
  /// no replay plays or every recorded frame has run: the caller runs its own frame.
  bool RunNextFrame(Engine& engine);

 private:
  std::unique_ptr<RecordingPlayback> playback_;
  /// Playbacks stopped since the last frame; one may be running the frame that stopped it.
  std::vector<std::unique_ptr<RecordingPlayback>> stopped_;
  std::optional<ReplayRunReport> report_;
  RunReport* reportBefore_ = nullptr;
  RunStartState::SavedValues savedBefore_;
};

}  // namespace gv
