#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/common/GameApp.h"
#include "app/common/SceneDriver.h"
#include "core/input/Input.h"
#include "core/scene/Node.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiCanvas.h"
#include "ui/framework/FocusController.h"
#include "ui/framework/MenuViewController.h"

namespace gv::testing {

/// The shipped main scene on the plain test course of the run tests, on a phone-sized screen, with
/// the runs set up and driven as the root screen drives them, and a screen tree of the screens a
/// test names under a plain root screen; or (Start::ShippedMenu) the main scene as the game starts
/// it, its own menu setting up and driving everything.
class ScreenTestGame {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  enum class Start { RunsOnly, ShippedMenu };

  /// `store`: the saves to start from (null: a fresh store in memory); `overlay`: content over
  /// the shipped data (empty: the shipped course).
  explicit ScreenTestGame(int width = 540, int height = 1170, Start start = Start::RunsOnly,
                          std::unique_ptr<Preferences> store = nullptr, std::string overlay = GV_RUN_TEST_DATA) {
    GameAppConfig config;
    config.overlayRoot = std::move(overlay);
    config.preferences = std::move(store);
    config.houseAds.reset();  // a test installs the ads client it needs
    app = std::make_unique<GameApp>(std::move(config));
    engine = &app->GetEngine();
    engine->GetDevice().SetScreenSize(width, height);
    app->LoadScene();
    if (start == Start::ShippedMenu) return;
    app->SetUpRuns();
    engine->GetScene().CreateNode("SceneDriver").AddComponent<SceneDriver>();
  }

  /// A menu root whose root screen (a plain screen, node "Root") holds a copy of each named
  /// template of data/templates (for instance "ui/screens/pause"); the first is its open submenu.
  Node& LoadMenu(const std::vector<std::string>& screenTemplates) {
    nlohmann::json children = nlohmann::json::array();
    for (const std::string& name : screenTemplates) children.push_back({{"template", name}});
    const nlohmann::json stretch = {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}},
                                    {"pivot", {0.5, 0.5}}, {"sizeDelta", {0, 0}}};
    const nlohmann::json tree = {
        {"name", "Menu"},
        {"components",
         {{{"type", "UiCanvas"}, {"referenceResolution", {1000, 1704}}, {"matchWidthOrHeight", 0}},
          {{"type", "RectTransform"}},
          {{"type", "MenuController"}, {"rootMenu", "Root"}, {"targetHeight", 1704}}}},
        {"children", {{{"name", "Root"}, {"components", {stretch, {{"type", "MenuViewController"}}}}, {"children", children}}}}};
    const Node* source = engine->Templates().AddFromJson("test/menu" + std::to_string(++loaded_), tree);
    return engine->GetScene().Instantiate(*source);
  }
  /// Copies a whole template (such as "ui/menu") into the scene.
  Node& LoadTemplate(std::string_view name) { return engine->GetScene().Instantiate(*engine->Templates().Get(name)); }

  /// The first screen of type T in the scene, active or not.
  template <typename T>
  T* Screen() const {
    return engine->GetScene().FindFirst<T>(true);
  }

  void Frame(float seconds = kFrame) { engine->RunFrame(seconds); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  void Pointer(InputEvent::Kind kind, Vec2 pixel) { engine->GetInput().Push({kind, pixel, "", 0}); }
  void Button(std::string_view name, bool down) {
    engine->GetInput().Push({down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp, {}, std::string(name), 0});
  }
  void Axis(std::string_view name, float value) {
    engine->GetInput().Push({InputEvent::Kind::Axis, {}, std::string(name), value});
  }
  /// A press and a release in the same frame.
  void Tap(Vec2 pixel) {
    Pointer(InputEvent::Kind::PointerDown, pixel);
    Pointer(InputEvent::Kind::PointerUp, pixel);
    Frame();
  }
  /// A tap on a button of the menu (a test failure when there is none).
  void TapOn(const UiButton* button) {
    ASSERT_NE(button, nullptr);
    TapOn(*button->GetNode().GetComponent<RectTransform>());
  }
  /// The first screen of type S is on the open branch.
  template <typename S>
  bool IsOpen() const {
    const S* screen = Screen<S>();
    return screen != nullptr && screen->IsHierarchyOpen();
  }
  /// A tap on the screen pixel at the centre of a rectangle of the menu.
  void TapOn(const RectTransform& rect) {
    const Vec3 centre = rect.WorldCenter();
    const float scale = UiCanvas::Of(rect.GetNode())->ScaleFactor();
    Tap(Vec2{centre.x * scale, centre.y * scale});
  }

  /// The pad's focus as its first push wakes it: kept when it is on the open screens, else their
  /// default.
  static FocusableView* WakePadFocus() {
    FocusController& focus = FocusController::Shared();
    focus.RefreshFocusItems();
    if (focus.FocusedView() == nullptr) focus.MoveFocus(FocusController::FocusChangeDirection::Down);
    return focus.FocusedView();
  }

  /// Every widget the pad reaches from the focused one by pushes in the four directions.
  static std::set<FocusableView*> PadReachable() {
    FocusController& focus = FocusController::Shared();
    std::set<FocusableView*> reached{focus.FocusedView()};
    std::vector<FocusableView*> frontier{focus.FocusedView()};
    while (!frontier.empty()) {
      FocusableView* from = frontier.back();
      frontier.pop_back();
      for (int d = 0; d < 4; ++d) {
        focus.SetFocusedView(from);
        focus.MoveFocus(static_cast<FocusController::FocusChangeDirection>(d));
        if (reached.insert(focus.FocusedView()).second) frontier.push_back(focus.FocusedView());
      }
    }
    return reached;
  }

  std::unique_ptr<GameApp> app;
  Engine* engine = nullptr;

 private:
  int loaded_ = 0;
};

}  // namespace gv::testing
