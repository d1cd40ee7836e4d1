#include "app/web/WebApp.h"

#include "render/Gl.h"
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/common/AdFlags.h"
#include "app/common/InputScript.h"
#include "app/common/MenuStateReport.h"
#include "app/common/RunStateReport.h"
#include "app/common/SavedStateReport.h"
#include "app/common/TutorialStateReport.h"
#include "render/ScenePicture.h"
#include "core/backends/BrowserLocalStorage.h"
#include "core/backends/FetchHttpClient.h"
#include "core/backends/LocalStoragePreferences.h"
#include "core/graphics/Image.h"
#include "core/log/DevLog.h"
#include "run/replay/WatchedReplay.h"
#include "run/tuning/ConstantsController.h"
#include "services/cloud/PreferencesCloudSaves.h"
#include "ui/framework/MenuController.h"
#include "ui/screens/settings/DisplayComfort.h"

namespace gv::web {

namespace {

// The page's safe-area insets in CSS pixels (top, right, bottom, left), read from an element the
// page pads with env(safe-area-inset-*). ?safeInsets=T,B,L,R (CSS pixels) stands in for a notched
// phone on a browser that has no notch, as --safe-insets does for the window.
EM_JS(void, gv_page_safe_area, (double* insets), {
  const given = (new URLSearchParams(window.location.search).get('safeInsets') || "").split(',').map(Number);
  const forced = given.length === 4 && given.every((n) => Number.isFinite(n) && n >= 0);
  const sides = { paddingTop: given[0], paddingBottom: given[1], paddingLeft: given[2], paddingRight: given[3] };
  const probe = document.getElementById('safe-area-probe');
  const style = probe ? getComputedStyle(probe) : null;
  const read = (name) => (forced ? sides[name] : style ? parseFloat(style[name]) || 0 : 0);
  HEAPF64[(insets >> 3) + 0] = read('paddingTop');
  HEAPF64[(insets >> 3) + 1] = read('paddingRight');
  HEAPF64[(insets >> 3) + 2] = read('paddingBottom');
  HEAPF64[(insets >> 3) + 3] = read('paddingLeft');
});

EM_JS(char*, gv_page_language, (), {
  const text = navigator.language || 'en';
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

EM_JS(int, gv_page_prefers_reduced_motion, (), {
  return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});

// Tells the page a frame was drawn: it hides the loading screen after the first and answers
// pending screenshot requests while the drawing buffer still holds the frame.
EM_JS(void, gv_page_frame_drawn, (), {
  if (window.grindvalePage) window.grindvalePage.frameDrawn();
});

EM_JS(void, gv_page_fail, (const char* message), {
  if (window.grindvalePage) window.grindvalePage.fail(UTF8ToString(message));
});

// A number from the page's address (?seed=7&autoplay=1&renderScale=0.5), or -1 when it has none
// or it is negative.
EM_JS(double, gv_page_query_number, (const char* name), {
  const text = new URLSearchParams(window.location.search).get(UTF8ToString(name));
  const value = text === null ? NaN : Number(text);
  return Number.isFinite(value) && value >= 0 ? value : -1;
});

// A whole number from the page's address, or -1.
double QueryWholeNumber(const char* name) {
  const double value = gv_page_query_number(name);
  return std::floor(value) == value ? value : -1;
}

// A text from the page's address (?scene=ui/gallery), or "" when it has none; the caller frees it.
EM_JS(char*, gv_page_query_text, (const char* name), {
  const text = new URLSearchParams(window.location.search).get(UTF8ToString(name)) || "";
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

std::string PageQueryText(const char* name) {
  char* text = gv_page_query_text(name);
  std::string value(text);
  std::free(text);
  return value;
}

/// The house ads as the page address sets them, with the names of the native flags:
/// ?ad-fill=0.5, ?ad-delay=2, ?ad-fail=1, ?no-ads=1. A malformed value keeps the defaults.
std::optional<HouseAdSettings> HouseAdsFromQuery() {
  std::vector<std::string> args;
  for (const char* name : {"ad-fill", "ad-delay"}) {
    if (std::string value = PageQueryText(name); !value.empty()) {
      args.push_back(std::string("--") + name);
      args.push_back(std::move(value));
    }
  }
  for (const char* name : {"ad-fail", "no-ads"}) {
    if (!PageQueryText(name).empty()) args.push_back(std::string("--") + name);
  }
  AdFlags ads;
  std::string error;
  for (size_t i = 0; i < args.size() && error.empty(); ++i) ads.Parse(args, i, error);
  if (!error.empty()) {
    DevLog::Warning("page address", error + "; the house ads keep their defaults");
    return AdFlags{}.houseAds;
  }
  return ads.houseAds;
}


// Opens an address in a new tab, cut off from the game's page.
EM_JS(void, gv_page_open_address, (const char* address), {
  window.open(UTF8ToString(address), '_blank', 'noopener');
});

// Offers a PNG the game wrote in its in-memory file system as a download, then removes the file.
EM_JS(void, gv_page_download_file, (const char* path, const char* name), {
  const file = UTF8ToString(path);
  const bytes = FS.readFile(file);
  FS.unlink(file);
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});

// The page's way to quit: it starts again, from the saves as they are now.
EM_JS(void, gv_page_restart, (), {
  window.location.reload();
});

GameAppConfig MakeConfig(AnalyticsLogBuffer*& analyticsLog) {
  GameAppConfig config;
  // The address may name the seed, so a run can be played again in the browser.
  if (const double seed = QueryWholeNumber("seed"); seed >= 0) config.seed = static_cast<uint64_t>(seed);
  config.dataRoot = "/data";
  // The game starts at the boot scene; ?scene=ui/gallery plays another scene template (the
  // widget gallery).
  config.sceneName = GameAppConfig::kBootScene;
  if (std::string scene = PageQueryText("scene"); !scene.empty()) config.sceneName = std::move(scene);
  config.preferences = std::make_unique<LocalStoragePreferences>(std::make_unique<BrowserLocalStorage>());
  // The cloud copy keeps a namespace of its own, which resetting the saves leaves alone.
  config.cloudSaves = std::make_unique<PreferencesCloudSaves>(
      std::make_unique<LocalStoragePreferences>(std::make_unique<BrowserLocalStorage>(), "grindvale-cloud"));
  // ?signIn=fail: the game service refuses sign-in, to try the game without it.
  config.signInFails = PageQueryText("signIn") == "fail";
  // ?services=https://host: the game services server, reached with the browser's fetch (the
  // server must allow this page's origin); without it the page is fully offline.
  if (std::string services = PageQueryText("services"); !services.empty()) {
    config.servicesUrl = std::move(services);
    config.http = std::make_unique<FetchHttpClient>();
  }
  // The device clock of a player's browser is the real one; runs stay reproducible by seed.
  config.clock = std::make_unique<SystemClock>();
  config.houseAds = HouseAdsFromQuery();
  // The page keeps the analytics log in memory, where a tester reads it from the page's state.
  auto log = std::make_unique<AnalyticsLogBuffer>();
  analyticsLog = log.get();
  config.analyticsSink = std::move(log);
  return config;
}

std::string PageLanguage() {
  char* text = gv_page_language();
  std::string language(text);
  std::free(text);
  return language;
}

}  // namespace

WebApp::WebApp() : game_(std::make_unique<GameApp>(MakeConfig(analyticsLog_))) {
  DevLog::SetEcho(true);
  audio_ = OpenAlAudioBackend::OpenAndInstall();
  game_->LoadScene();
  // ?autoplay=1: the bot rides every run the screens start (benchmarks, a demo on a screen).
  if (QueryWholeNumber("autoplay") == 1) game_->EnableAutoplay();
  report_.AddSection("menus", [] {
    const MenuController* menus = MenuController::Shared();
    return menus != nullptr ? MenuStateJson(*menus) : nlohmann::ordered_json();
  });
  report_.AddSection("run", [this] { return RunStateJson(game_->Runs()); });
  report_.AddSection("saved", [] { return SavedStateJson(); });
  report_.AddSection("tutorial", [] { return TutorialStateJson(); });
  report_.AddSection("comfort", [] {
    const DisplayComfort comfort = DisplayComfort::Read();
    return nlohmann::ordered_json{{"textSizePercent", comfort.textSizePercent},
                                  {"highContrastHud", comfort.highContrastHud},
                                  {"colourSafePalette", comfort.colourSafePalette},
                                  {"reducedMotion", comfort.reducedMotion},
                                  {"soundCaptions", comfort.soundCaptions}};
  });
  report_.AddSection("analytics", [this] { return nlohmann::ordered_json(analyticsLog_->Lines()); });
  Engine& engine = game_->GetEngine();
  engine.GetDevice().SetURLOpener([](const std::string& address) { gv_page_open_address(address.c_str()); });
  engine.GetDevice().SetQuitHandler([] { gv_page_restart(); });
  engine.GetDevice().SetSnapshotSaver([this](const std::string& name) { snapshotAsked_ = name; });
  engine.GetDevice().SetSystemLanguage(LanguageFromLocale(PageLanguage()));
  engine.GetDevice().SetPrefersReducedMotion(gv_page_prefers_reduced_motion() != 0);

  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.antialias = EM_FALSE;  // at up to 2x pixels the renderer's own smoothing is cheaper
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  context_ = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context_ <= 0) {
    DevLog::Error("web: WebGL2 context", "the browser gives none");
    gv_page_fail("This browser cannot show Grindvale: it has no WebGL 2.");
    return;
  }
  emscripten_webgl_make_context_current(context_);
  status_.glVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  StartRenderer();
  emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, &WebApp::OnContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, &WebApp::OnContextRestored);
  // ?renderScale=0.5 holds the 3D picture at that share of the canvas's resolution; without it
  // the scale follows the frame rate.
  if (const double forced = gv_page_query_number("renderScale"); forced > 0) {
    status_.adaptiveScale = false;
    if (forced < Renderer::kMinSceneScale || forced > 1.0) {
      DevLog::Warning("web: ?renderScale=" + std::to_string(forced), "outside 0.25 ... 1; the nearest is used");
    }
    forcedSceneScale_ = static_cast<float>(forced);
    if (renderer_) renderer_->SetSceneScale(*forcedSceneScale_);
  }

  input_ = std::make_unique<WebInput>(engine.GetInput(), kCanvas);
  input_->SetLifecycleListener(&WebApp::OnLifecycle, this);
  clipboard_ = std::make_unique<WebClipboard>(engine.GetInput());
  UpdateCanvasGeometry();
}

WebApp::~WebApp() {
  clipboard_.reset();
  input_.reset();
  renderer_.reset();  // needs the context
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebApp::StartRenderer() {
  Engine& engine = GetEngine();
  renderer_ = std::make_unique<Renderer>(
      game_->World(), [&engine](std::string_view path) { return engine.Templates().ResolveDataPath(path); });
  renderer_->SetInterface(&game_->Interface());
  // The page ships the two- and three-times interface sheets only (see CMakeLists.txt).
  renderer_->SetLowestSheetScale(2);
  if (!renderer_->Initialise()) {
    DevLog::Error("web: renderer", "could not start; the canvas shows the sky colour only");
    renderer_.reset();
    return;
  }
  if (forcedSceneScale_) renderer_->SetSceneScale(*forcedSceneScale_);
}

EM_BOOL WebApp::OnContextLost(int, const void*, void* self) {
  // Every texture, buffer and program went with the context. The game plays on undrawn; the page
  // tells the player if the browser does not give the context back.
  auto& app = *static_cast<WebApp*>(self);
  app.contextLost_ = true;
  ++app.status_.contextLosses;
  // Deleting now, while every GL call is a no-op, frees the renderer's memory without touching the
  // context that comes back.
  app.renderer_.reset();
  DevLog::Warning("web: WebGL context", "lost; the game goes on undrawn until the browser restores it");
  return EM_TRUE;  // asks the browser for the context back
}

EM_BOOL WebApp::OnContextRestored(int, const void*, void* self) {
  auto& app = *static_cast<WebApp*>(self);
  emscripten_webgl_make_context_current(app.context_);
  app.StartRenderer();
  app.contextLost_ = false;
  DevLog::Warning("web: WebGL context", app.renderer_ ? "restored; the renderer loaded its resources again"
                                                      : "restored, but the renderer could not start again");
  return EM_TRUE;
}

void WebApp::UpdateCanvasGeometry() {
  double cssWidth = 0;
  double cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  if (cssWidth == cssWidth_ && cssHeight == cssHeight_ && width == pixelWidth_ && height == pixelHeight_) return;
  cssWidth_ = cssWidth;
  cssHeight_ = cssHeight;
  pixelWidth_ = width;
  pixelHeight_ = height;
  status_.devicePixelRatio = ratio;
  renderScale_.SetMinScale(static_cast<float>(kMinScenePixelsPerCssPixel / ratio));
  emscripten_set_canvas_element_size(kCanvas, width, height);
  input_->SetCanvasGeometry(width, height, cssWidth, cssHeight);

  double insets[4] = {0, 0, 0, 0};  // top, right, bottom, left
  gv_page_safe_area(insets);
  const auto px = [ratio](double css) { return static_cast<float>(css * ratio); };
  Device& device = GetEngine().GetDevice();
  device.SetScreenSize(width, height);
  device.SetSafeArea({px(insets[3]), px(insets[2]), static_cast<float>(width) - px(insets[1]) - px(insets[3]),
                      static_cast<float>(height) - px(insets[0]) - px(insets[2])});
}

bool WebApp::PauseRuleHolds() {
  const Input& input = GetEngine().GetInput();
  return ConstantsController::Shared().scene.focusCanPauseGame && (!input.HasFocus() || input.InBackground());
}

void WebApp::RunGameFrame(double seconds) {
  status_.paused = PauseRuleHolds();
  // A replay steps as it was recorded, whatever the page's frame times are.
  if (status_.paused) {
    GetEngine().RunFrame(0.0);
  } else if (!WatchedReplay::Shared().RunNextFrame(GetEngine())) {
    GetEngine().RunFrame(seconds);
  }
  const Input& input = GetEngine().GetInput();
  if (input.PointerPressed()) ++status_.pointerPresses;
  if (input.PointerReleased()) ++status_.pointerReleases;
  status_.paused = PauseRuleHolds();
}

void WebApp::OnLifecycle(void* self) {
  // A hidden page gets no animation frames: let the game see the change now, and make its saves
  // durable, since a phone may end a background page without another event.
  auto& app = *static_cast<WebApp*>(self);
  app.RunGameFrame(0.0);
  app.GetEngine().Prefs().Flush();
}

void WebApp::Frame() {
  const double nowMs = emscripten_get_now();
  const double gapMs = lastFrameMs_ ? nowMs - *lastFrameMs_ : 0.0;
  const double seconds = std::clamp(gapMs / 1000.0, 0.0, kMaxFrameSeconds);
  lastFrameMs_ = nowMs;
  NoteFrameGap(gapMs);
  UpdateCanvasGeometry();
  input_->Poll();
  clipboard_->Poll();
  const double gameStartMs = emscripten_get_now();
  RunGameFrame(seconds);
  const double drawStartMs = emscripten_get_now();
  if (renderer_ && status_.adaptiveScale) renderer_->SetSceneScale(renderScale_.Update(GetEngine().GetTime()));
  Draw();
  status_.work.Add(drawStartMs - gameStartMs, emscripten_get_now() - drawStartMs);
  gv_page_frame_drawn();
}

void WebApp::NoteFrameGap(double gapMs) {
  status_.longestGapMs = std::max(status_.longestGapMs, static_cast<int64_t>(gapMs));
  if (gapMs < kLongGapMs) return;
  DevLog::Warning("web: page", "no animation frame for " + std::to_string(std::lround(gapMs / 1000.0)) +
                                   " s (hidden or suspended); the game goes on where it stopped");
}

void WebApp::Draw() {
  status_.drawing = renderer_ != nullptr && !contextLost_;
  if (contextLost_) return;
  if (renderer_) {
    if (!snapshotAsked_.empty()) SaveSnapshot();
    const RenderStats stats = renderer_->Render(pixelWidth_, pixelHeight_);
    status_.sceneScale = renderer_->SceneScale();
    status_.sceneWidth = stats.sceneWidth;
    status_.sceneHeight = stats.sceneHeight;
    return;
  }
  const Color sky = ConstantsController::Shared().scene.backgroundColor;
  glViewport(0, 0, pixelWidth_, pixelHeight_);
  glClearColor(sky.r, sky.g, sky.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WebApp::SaveSnapshot() {
  const std::string name = std::move(snapshotAsked_);
  snapshotAsked_.clear();
  Image picture;
  const std::string path = "/tmp/" + name;
  if (!ScenePicture::Take(*renderer_, &game_->Interface(), pixelWidth_, pixelHeight_, picture) ||
      !picture.WritePng(path)) {
    DevLog::Warning("snapshot", "the picture could not be drawn; " + name + " is not offered");
    return;
  }
  gv_page_download_file(path.c_str(), name.c_str());
}

std::string WebApp::StateJson() { return report_.Build(GetEngine(), status_).dump(); }

std::string WebApp::NodeCentreJson(const std::string& path) {
  const MenuController* menus = MenuController::Shared();
  const Node* node = menus != nullptr ? menus->GetNode().Find(path) : nullptr;
  const std::optional<Vec2> pixel =
      node != nullptr && node->ActiveInHierarchy() ? InputScript::PixelOf(*node) : std::nullopt;
  if (!pixel || pixelWidth_ <= 0 || pixelHeight_ <= 0) return "null";
  nlohmann::ordered_json out;
  out["x"] = pixel->x * cssWidth_ / pixelWidth_;
  out["y"] = (static_cast<float>(pixelHeight_) - pixel->y) * cssHeight_ / pixelHeight_;
  return out.dump();
}

}  // namespace gv::web
