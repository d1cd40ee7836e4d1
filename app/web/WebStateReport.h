#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/engine/Engine.h"

namespace gv::web {

/// Milliseconds of the page's main thread per frame, smoothed over the last few dozen frames.
struct FrameWork {
  double gameMs = 0;  ///< input, fixed steps and the game's frame
  double drawMs = 0;  ///< the renderer handing the frame to WebGL

  void Add(double game, double draw) {
    gameMs += (game - gameMs) * kSmoothing;
    drawMs += (draw - drawMs) * kSmoothing;
  }
  static constexpr double kSmoothing = 0.05;
};

/// What the front end itself knows beyond the engine.
struct FrontEndStatus {
  bool paused = false;            ///< game time held (hidden page or lost focus)
  int64_t pointerPresses = 0;     ///< frames in which the pointer went down, since start
  int64_t pointerReleases = 0;    ///< frames in which the pointer went up, since start
  std::string glVersion;          ///< the context's GL_VERSION text; empty without a context
  double devicePixelRatio = 1;    ///< canvas pixels per CSS pixel actually used (capped)
  bool adaptiveScale = true;      ///< the 3D picture's resolution follows the frame rate (else held by the address)
  float sceneScale = 1;           ///< share of the canvas's resolution the 3D picture was last drawn at
  int sceneWidth = 0;             ///< its pixels
  int sceneHeight = 0;
  int contextLosses = 0;          ///< times the browser took the WebGL context away
  bool drawing = false;           ///< a renderer draws on a live context
  int64_t longestGapMs = 0;       ///< the longest wait between two animation frames (a hidden or suspended tab)
  FrameWork work;
};

/// The JSON behind window.grindvale.state(), read by the browser tests. Game subsystems add their
/// own section (the run adds "run" once it exists) without the front end knowing their fields.
class WebStateReport {
 public:
  using Section = std::function<nlohmann::ordered_json()>;

  void AddSection(std::string name, Section section) { sections_.emplace_back(std::move(name), std::move(section)); }
  nlohmann::ordered_json Build(Engine& engine, const FrontEndStatus& status) const;

 private:
  std::vector<std::pair<std::string, Section>> sections_;
};

}  // namespace gv::web
