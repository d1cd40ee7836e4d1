/*
 * Plays the game without a window as one command line asks and prints the result as a JSON object
 * on stdout, with complaints going to stderr. main parses the options first; a replay leaves right
 * after that, and a data string is loaded or printed once the app is built, before a scene is
 * loaded. Otherwise one of three drivers moves the engine on: SimRun for --run, SimPlaythrough for
 * --ui, or bare fixed frames. The trace, recording and wave file are finished before the JSON is
 * printed, so a failure in one of them leaves stdout empty and shows in the exit status.
 */
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/common/GameApp.h"
#include "app/common/InputScript.h"
#include "app/common/MenuAutoplay.h"
#include "app/common/SceneDriver.h"
#include "app/replay/HeadlessReplay.h"
#include "app/sim/RunTrace.h"
#include "app/sim/SimAudioCapture.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimPlaythrough.h"
#include "app/sim/SimRun.h"
#include "core/backends/SqlitePreferences.h"
#include "core/engine/Engine.h"
#include "core/log/DevLog.h"
#include "persistence/DataBase.h"
#include "persistence/GameData.h"
#include "persistence/SettingsData.h"
#include "run/autoplay/AutoplayBot.h"
#include "run/control/GameplayController.h"
#include "run/replay/RecordingFormat.h"
#include "persistence/DB.h"
#include "services/analytics/AnalyticsLogFile.h"
#include "services/cloud/CloudFolder.h"

namespace {

/// Exit status when --load-data-string could not write the store (a bad argument exits with 2).
constexpr int kExitSaveFailed = 3;

// The shared pointers are dereferenced unchecked, so call this only once the app has been built,
// as main does.
gv::DataBase& DataSetNamed(gv::sim::SimDataSet dataSet) {
  if (dataSet == gv::sim::SimDataSet::Game) return *gv::GameData::Shared();
  return *gv::SettingsData::Shared();
}

/// --replay: the recording played again, printed as --run printed the recorded ride.
int Replay(const gv::sim::SimOptions& options) {
  std::ifstream in(options.replayPath, std::ios::binary);
  if (!in) {
    std::cerr << "grindvale-sim: --replay " << options.replayPath << ": cannot be read\n";
    return 2;
  }
  // The extra parentheses around the first iterator matter: without them the line would declare a
  // function named bytes instead of reading the file.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  gv::sim::RunTrace trace;
  std::string error;
  if (!options.tracePath.empty() && !trace.Open(options.tracePath, error)) {
    std::cerr << "grindvale-sim: " << error << "\n";
    return 2;
  }
  // A null trace tells the player to write none. On failure the result is empty and the reason is
  // in error.
  const std::optional<nlohmann::ordered_json> out =
      gv::HeadlessReplay::Play(bytes, error, options.tracePath.empty() ? nullptr : &trace);
  if (!out) {
    std::cerr << "grindvale-sim: --replay " << options.replayPath << ": " << error << "\n";
    return 2;
  }
  // The trace is closed before the summary is printed, so a caller that sees JSON also has a
  // finished trace.
  if (!options.tracePath.empty() && !trace.Close(error)) {
    std::cerr << "grindvale-sim: --trace " << error << "\n";
    return 2;
  }
  std::cout << out->dump() << "\n";
  return 0;
}

/// --record: the last run that started, written whole or not at all.
bool WriteRecording(const std::string& path, std::string& error) {
  const gv::GameplayController* run = gv::GameplayController::Shared();
  // A missing controller and a controller that never started a run both end up as an empty
  // recording, and so share one message.
  const std::optional<gv::RunRecording> recording = run != nullptr ? run->Recorder().LastRun() : std::nullopt;
  if (!recording) {
    error = "no run started, so there is nothing to record";
    return false;
  }
  const std::vector<uint8_t> bytes = gv::RecordingFormat::Encode(*recording);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, and a failed open, write or flush each leaves the
  // stream in a failed state. The single test after it therefore covers all three.
  out.close();
  if (!out) {
    error = "cannot be written";
    return false;
  }
  return true;
}

// One line of text from stdin, without its line break.
std::string ReadDataStringFromStdin() {
  std::string text;
  std::getline(std::cin, text);
  // getline drops the line feed but keeps the carriage return of a CRLF line, which would
  // otherwise count as part of the data string.
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace gv;
  std::string error;
  const auto options = sim::ParseSimOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::cerr << "grindvale-sim: " << error << "\n" << sim::SimUsage();
    return 2;
  }
  if (options->help) {
    std::cout << sim::SimUsage();
    return 0;
  }
  DevLog::SetEcho(options->echoDevLog);
  // Leaves before the script, store and cloud are touched: of the options, Replay reads just the
  // recording's path and the trace's.
  if (!options->replayPath.empty()) return Replay(*options);

  std::optional<InputScript> script;
  if (!options->scriptPath.empty()) {
    script = InputScript::Load(options->scriptPath, error);
    if (!script) {
      std::cerr << "grindvale-sim: " << error << "\n";
      return 2;
    }
    // Looked for as soon as the script is loaded, so a script that does not suit --ui is refused
    // with its line number before any game time is played.
    if (const InputScript::Entry* call = script->FirstCall(); call != nullptr && options->ui) {
      std::cerr << "grindvale-sim: " << options->scriptPath << ":" << call->line << ": --ui plays through the "
                << "screens, and a run-controller call goes around them: tap, point or press instead\n";
      return 2;
    }
    if (script->UsesAutoplay() && options->run) {
      std::cerr << "grindvale-sim: " << options->scriptPath << ": autoplay lines hand the runs the screens "
                << "start to the bot: use --ui (--run --bot rides the whole run)\n";
      return 2;
    }
  }
  sim::RunTrace trace;
  // Opened before the app is built, so a path that cannot be written is reported before any work
  // is done.
  if (!options->tracePath.empty() && !trace.Open(options->tracePath, error)) {
    std::cerr << "grindvale-sim: " << error << "\n";
    return 2;
  }

  GameAppConfig config;
  config.seed = options->seed;
  config.overlayRoot = options->dataOverlay;
  // The game starts at the boot scene, as in the window; the run mode plays the main scene's run directly.
  config.sceneName = options->run ? GameAppConfig::kMainScene : GameAppConfig::kBootScene;
  // A scene named on the command line wins over the default of either mode.
  if (!options->scene.empty()) config.sceneName = options->scene;
  config.dressCourse = false;
  config.houseAds = options->ads.houseAds;
  if (!options->storePath.empty()) {
    auto store = std::make_unique<SqlitePreferences>(options->storePath);
    // Checked while the store is still held here: after the move into config it belongs to the
    // app.
    if (!store->IsOpen()) {
      std::cerr << "grindvale-sim: cannot open the store \"" << options->storePath << "\"\n";
      return 1;
    }
    config.preferences = std::move(store);
    // As in the window, the analytics log is kept beside the saves.
    config.analyticsSink = std::make_unique<AnalyticsLogFile>(AnalyticsLogFile::BesideStore(options->storePath));
  }
  // The cloud lives beside the store; a store in memory has its cloud in memory too.
  const std::string cloudFolder = !options->cloudFolder.empty() ? options->cloudFolder
                                  : !options->storePath.empty() ? CloudFolder::BesideStore(options->storePath)
                                                                : std::string();
  if (!cloudFolder.empty()) config.cloudSaves = std::make_unique<CloudFolder>(cloudFolder);
  config.signInFails = options->signInFails;
  // config gives up its store, analytics sink and cloud here, so do not read it after this line.
  GameApp app(std::move(config));
  Engine& engine = app.GetEngine();

  // With both flags the load comes first, so the string printed is that of the data set after
  // loading.
  if (options->loadDataString || options->printDataString) {
    // Without --load-data-string the first operand is already true, so this counts as saved and
    // stdin is not read.
    const bool saved =
        !options->loadDataString || DataSetNamed(*options->loadDataString).LoadFromDataString(ReadDataStringFromStdin());
    if (!saved) {
      std::cerr << "grindvale-sim: --load-data-string: the data string could not be saved to the store"
                << (options->storePath.empty() ? "" : " \"" + options->storePath + "\"") << "\n";
      return kExitSaveFailed;
    }
    // What is loaded here is the player's data from now on: the cloud copy follows it (the copy
    // it replaces is kept as the cloud backup), so the next launch raises no conflict over it.
    if (options->loadDataString && DataSetNamed(*options->loadDataString).usesICloud()) {
      DataBase& loaded = DataSetNamed(*options->loadDataString);
      DB::LoadFromICloud(loaded, {}, true);
      DB::SyncOverridingICloud(loaded);
    }
    if (options->printDataString) std::cout << DataSetNamed(*options->printDataString).GetDataString() << "\n";
    return 0;
  }

  std::optional<sim::SimAudioCapture> listening;
  // Constructing the capture is what installs the mixing back end, so it is made only on request,
  // and before LoadScene, ahead of the scene's audio.
  if (!options->audioOutPath.empty()) listening.emplace();
  app.LoadScene();
  if (app.SceneRoot() == nullptr && !options->scene.empty()) {
    std::cerr << "grindvale-sim: --scene " << options->scene << ": no scene template of that name can be read\n";
    return 2;
  }
  // SetUpRuns is called with --run only, and the shared controller is looked up after it. A null
  // run thus means either that --run was not given or that there is nothing to play; the next test
  // tells the two apart.
  GameplayController* run = options->run && app.SetUpRuns() != nullptr ? GameplayController::Shared() : nullptr;
  if (options->run && run == nullptr) {
    std::cerr << "grindvale-sim: the main scene has no run controller to play\n";
    return 1;
  }

  std::optional<nlohmann::ordered_json> summary;
  std::string scriptError;
  // Started after the scene is loaded, so wallSeconds leaves out the start-up.
  const auto wallStart = std::chrono::steady_clock::now();
  // The drivers take plain pointers, null for no script or no trace. Both objects belong to main
  // and outlive the sessions below.
  InputScript* inputs = script ? &*script : nullptr;
  sim::RunTrace* tracing = options->tracePath.empty() ? nullptr : &trace;
  if (options->run) {
    // No menu drives the scene in run mode: the run starts at once.
    engine.GetScene().CreateNode("SceneDriver").AddComponent<SceneDriver>();
    if (listening) sim::SimAudioCapture::StartRunSound();
    // Must come before session.Play, since the ride looks up the bot once, before its first frame.
    if (options->bot) AutoplayBot::Install(engine, *run);
    sim::SimRun session(engine, *run, inputs, tracing);
    summary = session.Play(options->seconds);
    // Copied out because the session, which owns the text, ends with this block.
    scriptError = session.ScriptError();
  } else if (options->ui) {
    // The bot rides from the start with --bot; a script's autoplay lines hand it the riding.
    if (options->bot || (script && script->UsesAutoplay())) app.EnableAutoplay().SetEnabled(options->bot);
    sim::SimPlaythrough session(app, inputs, tracing);
    summary = session.Play(options->seconds);
    scriptError = session.ScriptError();
  } else {
    // Neither mode was chosen, so summary stays empty and the JSON holds just the seed, the time
    // and the frame figures.
    engine.RunFixedFrames(options->seconds);
  }
  // Closed before the script's error is looked at, so a ride cut short by its script still has its
  // trace finished.
  if (tracing != nullptr && !trace.Close(error)) {
    std::cerr << "grindvale-sim: --trace " << error << "\n";
    return 2;
  }
  // Returns ahead of the recording and the wave file: a ride stopped by its script writes neither,
  // and prints no JSON.
  if (!scriptError.empty()) {
    std::cerr << "grindvale-sim: " << scriptError << "\n";
    return 1;
  }
  if (!options->recordPath.empty() && !WriteRecording(options->recordPath, error)) {
    std::cerr << "grindvale-sim: --record " << options->recordPath << ": " << error << "\n";
    return 2;
  }
  // Taken before the wave file is written, so that cost is not in wallSeconds; closing the trace
  // and writing the recording are.
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
  if (listening && !listening->Write(options->audioOutPath, error)) {
    std::cerr << "grindvale-sim: --audio-out " << error << "\n";
    return 2;
  }

  // An ordered object prints its keys in the order they are set below.
  nlohmann::ordered_json out;
  out["seed"] = options->seed;
  out["simulatedSeconds"] = engine.GetTime().TimeSinceStart();
  out["frames"] = engine.GetTime().FrameCount();
  out["fixedSteps"] = engine.GetTime().FixedStepCount();
  out["wallSeconds"] = wall.count();
  // The same variable serves both modes; the key tells a reader which shape to expect.
  if (summary) out[options->ui ? "playthrough" : "summary"] = *summary;
  if (listening) out["audio"] = listening->Summary(options->audioOutPath);
  std::cout << out.dump() << "\n";
  return 0;
}
