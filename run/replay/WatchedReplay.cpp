#include "run/replay/WatchedReplay.h"

#include <utility>

#include "core/engine/LazyShared.h"
#include "core/engine/SharedSlot.h"
#include "persistence/GameData.h"
#include "run/control/GameplayController.h"

namespace gv {

WatchedReplay& WatchedReplay::Shared() { return *LazyShared<WatchedReplay>::Get(); }

void WatchedReplay::Start(GameplayController& run, const RunRecording& recording) {
  Stop();
  GameData& data = *GameData::Shared();
  savedBefore_ = RunStartState::Capture(data);
  RunStartState::Apply(recording.savedValues, data);
  reportBefore_ = SharedSlot<RunReport>::Get();
  report_.emplace(recording);
  RunReport::Install(&*report_);
  playback_ = std::make_unique<RecordingPlayback>(recording);
  playback_->Begin(run);
}

bool WatchedReplay::RunNextFrame(Engine& engine) {
  stopped_.clear();
  return playback_ != nullptr && playback_->RunNextFrame(engine);
}

void WatchedReplay::Stop() {
  if (playback_ == nullptr) return;
  playback_->End();
  stopped_.push_back(std::move(playback_));
  RunReport::Install(reportBefore_);
  report_.reset();
  // A headstart or score booster the recording spent came from the recorded stock, not the
  // player's: the stock goes back to what it is now.
  RunStartState::Apply(savedBefore_, *GameData::Shared());
  savedBefore_.clear();
  if (GameplayController* run = GameplayController::Shared(); run != nullptr && !run->IsPaused() && !run->IsOver()) {
    run->PauseGame();
  }
}

}  // namespace gv
