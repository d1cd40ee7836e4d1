#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/engine/Engine.h"
#include "core/graphics/RegisterGraphicsComponents.h"
#include "core/log/DevLog.h"
#include "core/ui/RegisterUiComponents.h"
#include "ui/framework/RegisterFrameworkComponents.h"

namespace gv::testing {

/// A fresh game with the interface's and the drawing components, a phone-sized screen and helpers to feed it
/// pointer and gamepad input frame by frame.
class UiTestScene {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit UiTestScene(int width = 1000, int height = 2000) {
    DevLog::Clear();
    RegisterGraphicsComponents(engine.Registry());
    RegisterUiComponents(engine.Registry());
    RegisterFrameworkComponents(engine.Registry());
    engine.GetDevice().SetScreenSize(width, height);
  }

  /// Copies a node tree given as JSON into the scene.
  Node& Load(const nlohmann::json& tree) {
    const Node* source = engine.Templates().AddFromJson("test/" + std::to_string(++loaded_), tree);
    return engine.GetScene().Instantiate(*source);
  }
  /// Copies a template of data/templates into the scene.
  Node& LoadTemplate(std::string_view name) { return engine.GetScene().Instantiate(*engine.Templates().Get(name)); }

  void Frame(float seconds = kFrame) { engine.RunFrame(seconds); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  void Pointer(InputEvent::Kind kind, Vec2 pixel) { engine.GetInput().Push({kind, pixel, "", 0}); }
  void Button(std::string_view name, bool down) {
    engine.GetInput().Push({down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp, {}, std::string(name), 0});
  }
  void Axis(std::string_view name, float value) {
    engine.GetInput().Push({InputEvent::Kind::Axis, {}, std::string(name), value});
  }
  /// A press and a release in the same frame.
  void Tap(Vec2 pixel) {
    Pointer(InputEvent::Kind::PointerDown, pixel);
    Pointer(InputEvent::Kind::PointerUp, pixel);
    Frame();
  }

  Engine engine;

 private:
  int loaded_ = 0;
};

/// A JSON node with a layout rectangle and optional components and children. A list of one
/// written in braces reaches here as that one object (nlohmann's initializer lists) and is made
/// a list again.
inline nlohmann::json UiNode(std::string name, nlohmann::json rect, nlohmann::json components = nlohmann::json::array(),
                             nlohmann::json children = nlohmann::json::array()) {
  if (components.is_object()) components = nlohmann::json::array({components});
  if (children.is_object()) children = nlohmann::json::array({children});
  rect["type"] = "RectTransform";
  components.insert(components.begin(), rect);
  return {{"name", std::move(name)}, {"components", std::move(components)}, {"children", std::move(children)}};
}

}  // namespace gv::testing
