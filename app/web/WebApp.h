#pragma once

#include <memory>
#include <optional>
#include <string>

#include <emscripten/html5_webgl.h>

#include "app/common/GameApp.h"
#include "core/backends/OpenAlAudioBackend.h"
#include "app/web/WebClipboard.h"
#include "app/web/WebInput.h"
#include "app/web/WebStateReport.h"
#include "core/engine/Engine.h"
#include "core/graphics/AdaptiveRenderScale.h"
#include "render/Renderer.h"
#include "services/analytics/AnalyticsLogBuffer.h"

namespace gv::web {

/// The game in a browser page: the engine with local-storage saves, a WebGL2 context on the page's
/// canvas, the page's input, and one game frame per animation frame with the real frame time.
class WebApp {
 public:
  static constexpr const char* kCanvas = "#canvas";
  /// More canvas pixels than this per CSS pixel cost frame rate on phones without a visible gain.
  static constexpr double kMaxPixelRatio = 2.0;
  /// A longer gap (a stalled or throttled tab) counts as this much game time.
  static constexpr double kMaxFrameSeconds = 0.1;
  /// A gap between animation frames this long (a hidden or suspended tab) gets a log line.
  static constexpr double kLongGapMs = 10'000;
  /// The adaptive render scale's floor: the 3D picture keeps at least this many of its pixels per
  /// CSS pixel, so the course stays legible on a slow GPU.
  static constexpr double kMinScenePixelsPerCssPixel = 0.5;

  WebApp();
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  /// False when the page has no WebGL2: the page then shows why and nothing runs.
  bool HasContext() const { return context_ > 0; }

  /// One animation frame.
  void Frame();
  std::string StateJson();
  /// Where the middle of a menu node (by its path from the menu root's node, as a script's tap
  /// names it) is on the canvas, in CSS pixels from the canvas's top left: {"x", "y"}, or null
  /// when the node is not on screen.
  std::string NodeCentreJson(const std::string& path);
  Engine& GetEngine() { return game_->GetEngine(); }

 private:
  /// Makes the renderer on the current context and loads what it draws with.
  void StartRenderer();
  static EM_BOOL OnContextLost(int eventType, const void* reserved, void* self);
  static EM_BOOL OnContextRestored(int eventType, const void* reserved, void* self);
  void UpdateCanvasGeometry();
  void RunGameFrame(double seconds);
  void NoteFrameGap(double gapMs);
  void Draw();
  /// Draws the scene alone and offers it as a PNG download.
  void SaveSnapshot();
  bool PauseRuleHolds();
  static void OnLifecycle(void* self);

  std::unique_ptr<OpenAlAudioBackend> audio_;  ///< before the game, which plays through it; null: silent
  AnalyticsLogBuffer* analyticsLog_ = nullptr;  ///< owned by the game's analytics service
  std::unique_ptr<GameApp> game_;
  std::unique_ptr<Renderer> renderer_;  ///< null when the GL could not start it: the canvas is cleared
  std::unique_ptr<WebInput> input_;
  std::unique_ptr<WebClipboard> clipboard_;
  WebStateReport report_;
  FrontEndStatus status_;
  AdaptiveRenderScale renderScale_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  bool contextLost_ = false;  ///< between the browser's context-lost and context-restored events
  std::optional<float> forcedSceneScale_;  ///< ?renderScale, kept for a renderer made again
  std::optional<double> lastFrameMs_;
  double cssWidth_ = 0;
  double cssHeight_ = 0;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  std::string snapshotAsked_;  ///< the picture's file name while one is asked for
};

}  // namespace gv::web
