/*
 * Takes one snapshot of the engine's clock, input and screen, adds the front end's status, and
 * then lets the registered sections append their own values. The ordered JSON type keeps keys in
 * the order they are first written, so the statement order in Build is the order in the output.
 * Nothing is cached: each call reads the values anew.
 */
#include "app/web/WebStateReport.h"

#include "core/input/InputNames.h"

namespace gv::web {

nlohmann::ordered_json WebStateReport::Build(Engine& engine, const FrontEndStatus& status) const {
  const Time& time = engine.GetTime();
  const Input& input = engine.GetInput();
  const Device& device = engine.GetDevice();
  const PixelRect safe = device.SafeArea();
  nlohmann::ordered_json out;
  out["frames"] = time.FrameCount();
  out["fixedSteps"] = time.FixedStepCount();
  out["time"] = time.TimeSinceStart();
  out["paused"] = status.paused;
  out["focus"] = input.HasFocus();
  out["background"] = input.InBackground();
  out["pointer"] = {{"held", input.PointerHeld()},
                    {"x", input.PointerPosition().x},
                    {"y", input.PointerPosition().y},
                    {"touches", input.TouchCount()},
                    {"presses", status.pointerPresses},
                    {"releases", status.pointerReleases}};
  // Created as an explicit array because a default JSON value would come out as null, not [], when
  // no button is held.
  nlohmann::ordered_json held = nlohmann::ordered_json::array();
  for (const std::string_view name : input::kButtons) {
    if (input.GetButton(name)) held.push_back(name);
  }
  out["buttons"] = held;
  nlohmann::ordered_json axes = nlohmann::ordered_json::object();
  for (const std::string_view name : input::kAxes) axes[std::string(name)] = input.GetAxis(name);
  out["axes"] = axes;
  out["screen"] = {{"width", device.ScreenWidth()},
                   {"height", device.ScreenHeight()},
                   {"pixelRatio", status.devicePixelRatio},
                   {"safeArea", {{"x", safe.x}, {"y", safe.y}, {"width", safe.width}, {"height", safe.height}}}};
  out["gl"] = status.glVersion;
  out["drawing"] = status.drawing;
  out["contextLosses"] = status.contextLosses;
  out["longestGapMs"] = status.longestGapMs;
  out["renderScale"] = {{"scale", status.sceneScale},
                        {"adaptive", status.adaptiveScale},
                        {"width", status.sceneWidth},
                        {"height", status.sceneHeight}};
  out["work"] = {{"gameMs", status.work.gameMs}, {"drawMs", status.work.drawMs}};
  // A section named like an earlier key, say "time", replaces that value. The callbacks run during
  // Build, so whatever they refer to must still be alive then.
  for (const auto& [name, section] : sections_) out[name] = section();
  return out;
}

}  // namespace gv::web
