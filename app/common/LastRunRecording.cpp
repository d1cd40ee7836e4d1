/*
 * Hands out the recorder's last run in encoded form only while the shared controller's skater
 * still shows exactly the asked score; a missing controller, skater or recording gives nothing.
 */
#include "app/common/LastRunRecording.h"

#include "run/control/GameplayController.h"
#include "run/replay/RecordingFormat.h"

namespace gv {

std::optional<std::vector<uint8_t>> LastRunRecordingScoring(long long score) {
  const GameplayController* run = GameplayController::Shared();
  const Player* skater = run != nullptr ? run->player.Get() : nullptr;
  if (skater == nullptr || skater->points.score != score) return std::nullopt;
  const std::optional<RunRecording> recording = run->Recorder().LastRun();
  if (!recording) return std::nullopt;
  return RecordingFormat::Encode(*recording);
}

}  // namespace gv
