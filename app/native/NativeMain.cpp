#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "app/common/GameApp.h"
#include "app/common/InputScript.h"
#include "app/common/MenuAutoplay.h"
#include "app/common/MenuStateReport.h"
#include "app/common/RunStateReport.h"
#include "app/native/GlfwWindow.h"
#include "app/native/NativeOptions.h"
#include "app/native/StartupTimeline.h"
#include "core/backends/OpenAlAudioBackend.h"
#include "core/backends/PicturesFolder.h"
#include "core/backends/SqlitePreferences.h"
#include "core/backends/XdgUrlOpener.h"
#include "core/device/Device.h"
#include "core/graphics/AdaptiveRenderScale.h"
#include "core/graphics/Image.h"
#include "core/graphics/ShaderGlobals.h"
#include "core/input/Input.h"
#include "core/input/InputNames.h"
#include "core/log/DevLog.h"
#include "persistence/SettingsData.h"
#include "render/Gl.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"
#include "render/ScenePicture.h"
#include "run/control/GameplayController.h"
#include "run/replay/WatchedReplay.h"
#include "services/analytics/AnalyticsLogFile.h"
#include "core/backends/HttplibClient.h"
#include "services/cloud/CloudFolder.h"
#include "ui/framework/MenuController.h"

namespace {

using namespace gv;

/// Longest frame the loop hands the game: after a stall (a dragged window, a debugger) the game
/// catches up by at most this much instead of racing through seconds of fixed steps.
constexpr double kMaxFrameSeconds = 0.25;
/// How long a screenshot after a crash waits for one by default.
constexpr double kCrashWaitSeconds = 300.0;

/// What the screenshot's play found: when the skater first crashed (negative: never) and, when a
/// script line could not be played, why.
struct ScreenshotPlay {
  double crashedAt = -1.0;
  std::string scriptError;
};

/// Plays the screenshot's game time through the screens in fixed frames, the script's inputs
/// going in at their times: `seconds`, or with --after-crash until that long after the skater's
/// first crash in a run (at most `seconds`, default kCrashWaitSeconds).
ScreenshotPlay PlayForScreenshot(const native::NativeOptions& options, Engine& engine, InputScript* script) {
  const double stepSeconds = static_cast<double>(engine.Loop().FixedStepNanoseconds()) * 1e-9;
  const double defaultSeconds = options.afterCrash >= 0 ? kCrashWaitSeconds : 2.0;
  const double limit = options.seconds >= 0 ? options.seconds : defaultSeconds;
  const Time& time = engine.GetTime();
  ScreenshotPlay play;
  while (time.TimeSinceStart() < limit - stepSeconds * 0.5) {
    if (options.afterCrash >= 0 && play.crashedAt >= 0 &&
        time.TimeSinceStart() >= play.crashedAt + options.afterCrash - stepSeconds * 0.5) {
      break;
    }
    if (!PlayScriptedFrame(engine, script, play.scriptError)) break;
    const GameplayController* run = GameplayController::Shared();
    const Player* skater = run != nullptr ? run->player.Get() : nullptr;
    if (play.crashedAt < 0 && skater != nullptr && skater->HasLost()) play.crashedAt = time.TimeSinceStart();
  }
  return play;
}

/// One frame of the pad's d-pad pushed down: the focus, asleep until a pad is used, wakes on the
/// open screen's default widget. Let go the next frame, before a held push would move it on. The
/// screens list their widgets a few frames after they open, so the push waits a tenth of a second.
void WakeMenuFocus(Engine& engine) {
  const double stepSeconds = static_cast<double>(engine.Loop().FixedStepNanoseconds()) * 1e-9;
  engine.RunFixedFrames(0.1);
  Input& input = engine.GetInput();
  input.Push({InputEvent::Kind::Axis, {}, std::string(input::kGamepadDY), -1.0f});
  engine.RunFixedFrames(stepSeconds);
  input.Push({InputEvent::Kind::Axis, {}, std::string(input::kGamepadDY), 0.0f});
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

nlohmann::ordered_json StatsJson(const RenderStats& stats) {
  nlohmann::ordered_json j;
  j["drawCalls"] = stats.drawCalls;
  j["cameras"] = stats.cameras;
  j["instances"] = stats.instances;
  j["triangles"] = stats.triangles;
  j["particles"] = stats.particles;
  j["sceneWidth"] = stats.sceneWidth;
  j["sceneHeight"] = stats.sceneHeight;
  return j;
}

/// The --script file, checked: nothing when none is given; false (reported) when it cannot be
/// read or holds a run-controller call, which would go around the screens.
bool LoadScript(const native::NativeOptions& options, std::optional<InputScript>& script) {
  if (options.script.empty()) return true;
  std::string error;
  script = InputScript::Load(options.script, error);
  if (!script) {
    std::cerr << "grindvale: --script " << error << "\n";
    return false;
  }
  if (const InputScript::Entry* call = script->FirstCall()) {
    std::cerr << "grindvale: --script " << options.script << ":" << call->line
              << ": a run-controller call goes around the screens: tap, point or press instead\n";
    return false;
  }
  return true;
}

int RunScreenshot(const native::NativeOptions& options, GameApp& app, Renderer& renderer, InputScript* script) {
  Engine& engine = app.GetEngine();
  engine.GetDevice().SetScreenSize(options.width, options.height);
  engine.GetDevice().SetSafeArea(options.insets.SafeAreaOf(options.width, options.height));
  if (options.focus) WakeMenuFocus(engine);
  const ScreenshotPlay play = PlayForScreenshot(options, engine, script);
  if (!play.scriptError.empty()) {
    std::cerr << "grindvale: --script " << play.scriptError << "\n";
    return 2;
  }

  RenderTarget target;
  if (!target.Create(options.width, options.height, options.samples < 0 ? 4 : options.samples)) {
    std::cerr << "grindvale: cannot make an offscreen picture\n";
    return 4;
  }
  target.Bind();
  renderer.SetSceneScale(options.renderScale);
  const RenderStats stats = renderer.Render(options.width, options.height);
  Image picture;
  if (!target.ReadPixels(picture) || !picture.WritePng(options.screenshot)) {
    std::cerr << "grindvale: cannot write " << options.screenshot << "\n";
    return 5;
  }
  nlohmann::ordered_json out;
  out["screenshot"] = options.screenshot;
  out["seed"] = options.seed;
  out["simulatedSeconds"] = engine.GetTime().TimeSinceStart();
  out["width"] = options.width;
  out["height"] = options.height;
  out["render"] = StatsJson(stats);
  if (options.afterCrash >= 0) out["crashedAt"] = play.crashedAt;
  out["run"] = RunStateJson(app.Runs());
  if (const MenuController* menus = MenuController::Shared(); menus != nullptr) out["menus"] = MenuStateJson(*menus);
  std::cout << out.dump() << "\n";
  return 0;
}

/// Writes the scene as the cameras see it now, without the interface, into the player's pictures.
void SaveSnapshot(Renderer& renderer, GameApp& app, const native::GlfwWindow& window, const std::string& name) {
  const std::filesystem::path folder = PicturesFolder::Path();
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (folder.empty() || error) {
    DevLog::Warning("snapshot", "no pictures folder to save " + name + " in");
    return;
  }
  Image picture;
  if (!ScenePicture::Take(renderer, &app.Interface(), window.FramebufferWidth(), window.FramebufferHeight(), picture)) {
    DevLog::Warning("snapshot", "the picture could not be drawn offscreen; " + name + " is not saved");
    return;
  }
  // Never over an earlier picture: two snapshots within a second get a number.
  std::filesystem::path path = folder / name;
  for (int copy = 2; std::filesystem::exists(path); ++copy) {
    path = folder / (std::filesystem::path(name).stem().string() + "-" + std::to_string(copy) + ".png");
  }
  if (picture.WritePng(path.string())) DevLog::Trace("snapshot: saved " + path.string());
}

int RunWindow(const native::NativeOptions& options, GameApp& app, native::GlfwWindow& window, Renderer& renderer,
              native::StartupTimeline& startup, InputScript* script) {
  Engine& engine = app.GetEngine();
  const double start = native::GlfwWindow::Now();
  double last = start;
  int64_t frames = 0;
  double renderCpuSeconds = 0;
  int64_t drawCalls = 0;
  AdaptiveRenderScale renderScale;
  renderer.SetSceneScale(options.renderScale);
  bool quitAsked = false;
  engine.GetDevice().SetQuitHandler([&quitAsked] { quitAsked = true; });
  std::string snapshotAsked;
  engine.GetDevice().SetSnapshotSaver([&snapshotAsked](const std::string& name) { snapshotAsked = name; });
  while (!window.ShouldClose() && !quitAsked) {
    window.PollEvents();
    // A script's lines go in with the frame whose start they are due by, after the window's own.
    std::string scriptError;
    const ScriptTargets targets{engine.GetInput(), nullptr, MenuController::Shared(), engine.GetSystem<MenuAutoplay>()};
    if (script != nullptr && !script->ApplyDue(engine.GetTime().TimeSinceStart(), targets, scriptError)) {
      std::cerr << "grindvale: --script " << scriptError << "\n";
      return 2;
    }
    const double now = native::GlfwWindow::Now();
    // A replay steps as it was recorded, whatever the window's frame times are.
    if (!WatchedReplay::Shared().RunNextFrame(engine)) engine.RunFrame(std::clamp(now - last, 0.0, kMaxFrameSeconds));
    last = now;
    if (options.adaptiveScale) renderer.SetSceneScale(renderScale.Update(engine.GetTime()));
    if (options.baseline) {
      glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      const double renderStart = ThreadCpuSeconds();
      drawCalls += renderer.Render(window.FramebufferWidth(), window.FramebufferHeight()).drawCalls;
      renderCpuSeconds += ThreadCpuSeconds() - renderStart;
    }
    if (!snapshotAsked.empty()) {
      SaveSnapshot(renderer, app, window, snapshotAsked);
      snapshotAsked.clear();
    }
    window.SwapBuffers();
    if (frames == 0) {
      const double shownMs = startup.Mark("firstFrame");
      DevLog::Trace("Window: first frame shown " + std::to_string(std::lround(shownMs)) +
                    " ms after the process started");
    }
    ++frames;
    if (options.seconds >= 0 && engine.GetTime().TimeSinceStart() >= options.seconds) break;
    if (options.unpaced) continue;
    // Vsync paces the loop on a real display; where it does not (a virtual display, a driver
    // that ignores the swap interval) wait out the rest of the frame at the target rate.
    const int fps = std::max(engine.GetTime().TargetFrameRate(), 1);
    const double frameEnd = now + 1.0 / fps;
    const double wait = frameEnd - native::GlfwWindow::Now();
    if (wait > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  engine.GetDevice().SetQuitHandler({});
  engine.GetDevice().SetSnapshotSaver({});
  if (options.seconds >= 0) {
    const double wall = native::GlfwWindow::Now() - start;
    nlohmann::ordered_json out;
    out["frames"] = frames;
    out["wallSeconds"] = wall;
    out["framesPerSecond"] = wall > 0 ? static_cast<double>(frames) / wall : 0.0;
    out["baseline"] = options.baseline;
    out["unpaced"] = options.unpaced;
    if (!options.baseline && frames > 0) {
      // The main thread's time inside the renderer; on a software driver it includes the
      // driver's vertex work, which a GPU would do instead.
      out["renderCpuMsPerFrame"] = renderCpuSeconds * 1000.0 / static_cast<double>(frames);
      out["drawCallsPerFrame"] = static_cast<double>(drawCalls) / static_cast<double>(frames);
      out["renderScale"] = renderer.SceneScale();
    }
    out["startupMs"] = startup.Json();
    std::cout << out.dump() << "\n";
  }
  return 0;
}

/// The locale a desktop program shows its messages in: LC_ALL over LC_MESSAGES over LANG, the
/// first that is set and not empty.
/// GTK's own switch for animations, in the settings file the desktop writes for GTK apps
/// (GNOME's "reduce animation" and most desktops' equivalents end up there or in the flag).
bool DesktopAnimationsOff() {
  std::filesystem::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    config = std::filesystem::path(home) / ".config";
  } else {
    return false;
  }
  for (const char* version : {"gtk-4.0", "gtk-3.0"}) {
    std::ifstream file(config / version / "settings.ini");
    std::string line;
    while (std::getline(file, line)) {
      std::erase_if(line, [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
      if (line == "gtk-enable-animations=false" || line == "gtk-enable-animations=0") return true;
    }
  }
  return false;
}

/// Sets the settings named on the command line as the settings screens would save them.
bool ApplySettingFlags(const native::NativeOptions& options) {
  SettingsData& settings = *SettingsData::Shared();
  const std::string sep = settings.propertySeparator();
  for (const auto& [key, value] : options.settings) {
    if (settings.GetDictionaryFromString(settings.GetDataString()).Find(key) == nullptr) {
      std::cerr << "grindvale: --setting: no setting \"" << key << "\"\n";
      return false;
    }
    const std::string text = std::string(DataBase::kVersionKey) + sep + std::to_string(settings.version()) + sep + key +
                             sep + value + sep;
    if (!settings.LoadFromDataString(text)) {
      std::cerr << "grindvale: --setting: \"" << value << "\" is no value for " << key << "\n";
      return false;
    }
  }
  return true;
}

std::string MessagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  native::StartupTimeline startup;
  std::string error;
  const auto options = native::ParseNativeOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::cerr << "grindvale: " << error << "\n" << native::NativeUsage();
    return 2;
  }
  if (options->help) {
    std::cout << native::NativeUsage();
    return 0;
  }
  const bool screenshot = !options->screenshot.empty();
  if (!screenshot) DevLog::SetEcho(true);
  std::unique_ptr<OpenAlAudioBackend> audio;  // outlives the game, which plays through it

  GameAppConfig config;
  config.seed = options->seed;
  config.overlayRoot = options->overlay;
  config.houseAds = options->ads.houseAds;
  config.sceneName = options->scene.empty() ? GameAppConfig::kBootScene : options->scene;
  // A screenshot is a reproducible picture: it neither reads nor changes the player's saves.
  if (!screenshot) {
    config.preferences = std::make_unique<SqlitePreferences>(SqlitePreferences::DefaultPath());
    config.analyticsSink = std::make_unique<AnalyticsLogFile>(AnalyticsLogFile::BesideStore(SqlitePreferences::DefaultPath()));
  }
  // A screenshot's cloud is in memory too, unless a folder is named (to picture a cloud conflict).
  if (!options->cloudFolder.empty()) {
    config.cloudSaves = std::make_unique<CloudFolder>(options->cloudFolder);
  } else if (!screenshot) {
    config.cloudSaves = std::make_unique<CloudFolder>(CloudFolder::BesideStore(SqlitePreferences::DefaultPath()));
  }
  config.signInFails = options->signInFails;
  if (!options->servicesUrl.empty()) {
    config.servicesUrl = options->servicesUrl;
    config.http = std::make_unique<HttplibClient>();
  }
  GameApp app(std::move(config));
  Engine& engine = app.GetEngine();
  // Texts follow the desktop's language; those without a translation fall back to English.
  engine.GetDevice().SetSystemLanguage(LanguageFromLocale(MessagesLocale()));
  engine.GetDevice().SetPrefersReducedMotion(options->reducedMotion || DesktopAnimationsOff());
  if (!ApplySettingFlags(*options)) return 2;
  std::optional<InputScript> script;
  if (!LoadScript(*options, script)) return 2;
  // The bot rides in screenshots (unless --idle) and with --autoplay; a script's autoplay lines
  // hand it the riding, and it waits aside until they do when it would not ride otherwise.
  const bool botRides = (screenshot && !options->idle) || options->autoplay;

  native::GlfwWindow::Settings settings;
  settings.width = options->width;
  settings.height = options->height;
  settings.visible = !screenshot;
  settings.samples = screenshot ? 0 : options->samples;  // screenshots draw offscreen
  settings.vsync = !options->unpaced;
  // The game's content loads while the window opens: starting the GL driver is the slowest step
  // of start-up, and the two share nothing until the window is attached to the game.
  double sceneLoadedMs = 0;
  std::jthread loading([&] {
    // A screenshot is silent; the window opens its sound device while the content loads.
    if (!screenshot) audio = OpenAlAudioBackend::OpenAndInstall();
    app.LoadScene();
    if (botRides || (script && script->UsesAutoplay())) app.EnableAutoplay().SetEnabled(botRides);
    sceneLoadedMs = startup.Now();
  });
  auto window = native::GlfwWindow::Open(settings);
  startup.Mark("windowOpen");
  loading.join();
  startup.Add("sceneLoaded", sceneLoadedMs);
  if (app.SceneRoot() == nullptr && !options->scene.empty()) {
    std::cerr << "grindvale: --scene " << options->scene << ": no scene template of that name can be read\n";
    return 2;
  }
  if (!window) return 3;
  window->SetInsets(options->insets);
  window->Attach(engine.GetInput(), engine.GetDevice());
  engine.GetDevice().SetURLOpener([](const std::string& address) { XdgUrlOpener::Open(address); });
  for (const auto& [name, value] : options->globals) ShaderGlobals::Shared().SetFloat(name, value);
  Renderer renderer(app.World(), [&engine](std::string_view path) { return engine.Templates().ResolveDataPath(path); });
  renderer.SetInterface(&app.Interface());
  if (!renderer.Initialise()) {
    std::cerr << "grindvale: the renderer could not start (see the log above)\n";
    return 4;
  }
  startup.Mark("rendererReady");
  InputScript* inputs = script ? &*script : nullptr;
  if (screenshot) return RunScreenshot(*options, app, renderer, inputs);
  return RunWindow(*options, app, *window, renderer, startup, inputs);
}
