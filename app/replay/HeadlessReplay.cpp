/*
 * Decodes a recording, rebuilds the state its run started from, drives the run controller through
 * the recorded frames and gathers the engine's counters and the run's summary into one JSON
 * object. Score is the same replay with all but the score dropped. The order matters: the
 * recording is decoded and measured before a game exists, its saved values go in before the scene
 * loads, and the run's report is installed only while the replay lasts.
 */
#include "app/replay/HeadlessReplay.h"

#include <chrono>

#include "app/common/GameApp.h"
#include "app/common/SceneDriver.h"
#include "app/sim/SimRun.h"
#include "core/scene/Scene.h"
#include "persistence/GameData.h"
#include "run/control/GameplayController.h"
#include "run/control/RunReport.h"
#include "run/replay/RecordingFormat.h"
#include "run/replay/RecordingPlayback.h"
#include "run/replay/ReplayRunReport.h"
#include "run/replay/RunStartState.h"

namespace gv {

std::optional<nlohmann::ordered_json> HeadlessReplay::Play(std::span<const uint8_t> bytes, std::string& error,
                                                           sim::RunTrace* trace) {
  std::optional<RunRecording> recording = RecordingFormat::Decode(bytes, error);
  if (!recording) return std::nullopt;
  double seconds = 0.0;
  for (const RecordedFrames& frames : recording->frames) {
    // Only entries with a frame add time: 600 frames of 16,666,667 ns add about 10 s. The factors
    // become doubles before they are multiplied, so a huge count cannot overflow an integer.
    if (frames.withFrame) seconds += static_cast<double>(frames.count) * static_cast<double>(frames.frameNanoseconds) * 1e-9;
  }
  // The comparison is strict, so a ride of exactly 7200 s is still played.
  if (seconds > kLongestSeconds) {
    error = "the recorded ride lasts " + std::to_string(static_cast<long long>(seconds)) +
            " s, longer than the longest replayed (" + std::to_string(static_cast<long long>(kLongestSeconds)) + " s)";
    return std::nullopt;
  }

  GameAppConfig config;
  config.seed = recording->seed;
  config.sceneName = GameAppConfig::kMainScene;
  config.dressCourse = false;
  GameApp app(std::move(config));
  Engine& engine = app.GetEngine();
  // This must come before LoadScene, so that whatever reads the saved values while loading finds
  // the recorded ones.
  RunStartState::Apply(recording->savedValues, *GameData::Shared());
  app.LoadScene();
  if (app.SetUpRuns() == nullptr || GameplayController::Shared() == nullptr) {
    error = "the main scene has no run controller to play";
    return std::nullopt;
  }
  GameplayController& run = *GameplayController::Shared();
  // The run's report answers as the daily challenge did; nothing of the ride is counted.
  ReplayRunReport report(*recording);
  RunReport::Install(&report);
  engine.GetScene().CreateNode("SceneDriver").AddComponent<SceneDriver>();

  const auto wallStart = std::chrono::steady_clock::now();
  RecordingPlayback playback(std::move(*recording));
  playback.Begin(run);
  nlohmann::ordered_json summary = sim::SimRun(engine, run, nullptr, trace).Replay(playback);
  playback.End();
  // The installed pointer leads to a local object, so it must be taken back before Play returns.
  RunReport::Install(nullptr);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;

  nlohmann::ordered_json out;
  // The recording was moved into the playback, so the seed is read from there.
  out["seed"] = playback.Recording().seed;
  out["simulatedSeconds"] = engine.GetTime().TimeSinceStart();
  out["frames"] = engine.GetTime().FrameCount();
  out["fixedSteps"] = engine.GetTime().FixedStepCount();
  out["wallSeconds"] = wall.count();
  out["summary"] = std::move(summary);
  return out;
}

std::optional<int64_t> HeadlessReplay::Score(std::span<const uint8_t> recording, std::string& error) {
  const std::optional<nlohmann::ordered_json> out = Play(recording, error);
  if (!out) return std::nullopt;
  return (*out)["summary"]["score"].get<int64_t>();
}

}  // namespace gv
