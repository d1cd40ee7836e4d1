#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>

#include "core/scene/Node.h"
#include "core/ui/UiButton.h"
#include "tests/ui/UiTestScene.h"
#include "ui/framework/FocusController.h"
#include "ui/framework/FocusableView.h"
#include "ui/framework/gallery/WidgetGalleryMenuViewController.h"

namespace gv {
namespace {

using testing::UiTestScene;

/// Drives the widget gallery with the stick and the select button alone, as a player with only a
/// gamepad would: it learns where each push leads, walks to every widget it has not pressed yet
/// and presses it.
class GamepadPlayer {
 public:
  explicit GamepadPlayer(UiTestScene& ui) : ui_(ui) {}

  std::string Focused() const {
    const FocusableView* view = FocusController::Shared().FocusedView();
    return view != nullptr ? view->GetNode().Name() : "";
  }
  /// One push of the stick and its release.
  void Push(Vec2 direction) {
    ui_.Axis(input::kGamepadX, direction.x);
    ui_.Axis(input::kGamepadY, direction.y);
    ui_.Frame();
    ui_.Axis(input::kGamepadX, 0);
    ui_.Axis(input::kGamepadY, 0);
    ui_.Frames(2);
  }
  void Select() {
    ui_.Button(input::kGamepadSelect, true);
    ui_.Frame();
    ui_.Button(input::kGamepadSelect, false);
    ui_.Frames(3);  // focus refreshes two frames after a popup opens or closes
  }

  /// Presses every widget it can reach; returns the names it pressed.
  std::set<std::string> PressEverything(int maxPushes) {
    static constexpr Vec2 kDirections[] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    Push({0, -1});  // wakes the focus on the default widget
    std::set<std::string> pressed;
    for (int pushes = 0; pushes < maxPushes;) {
      const std::string here = Focused();
      if (here.empty()) break;
      if (pressed.insert(here).second) Select();
      // The nearest widget (by learned moves) with a push not tried yet, and the way there.
      std::map<std::string, std::pair<std::string, int>> cameFrom{{Focused(), {"", -1}}};
      std::deque<std::string> queue{Focused()};
      std::string target;
      int untried = -1;
      while (!queue.empty() && target.empty()) {
        const std::string at = queue.front();
        queue.pop_front();
        for (int d = 0; d < 4; ++d) {
          const auto edge = moves_.find({at, d});
          if (edge == moves_.end()) {
            target = at;
            untried = d;
            break;
          }
          if (!cameFrom.contains(edge->second)) {
            cameFrom[edge->second] = {at, d};
            queue.push_back(edge->second);
          }
        }
      }
      if (target.empty()) break;  // every push from every reachable widget is known
      std::vector<int> path{untried};
      for (std::string at = target; cameFrom[at].second >= 0; at = cameFrom[at].first) path.insert(path.begin(), cameFrom[at].second);
      for (int d : path) {
        const std::string from = Focused();
        Push(kDirections[d]);
        ++pushes;
        moves_[{from, d}] = Focused();
        if (!pressed.contains(Focused())) break;  // a new widget: press it first
      }
    }
    return pressed;
  }

 private:
  UiTestScene& ui_;
  std::map<std::pair<std::string, int>, std::string> moves_;
};

TEST(GalleryGamepadTest, AGamepadAloneReachesAndPressesEveryButton) {
  UiTestScene ui(390, 844);
  ui.engine.GetDevice().SetSafeArea({0, 34, 390, 844 - 34 - 47});
  Node& interface = ui.LoadTemplate("ui/gallery");
  ui.Frames(3);
  auto* gallery = interface.Find("Gallery")->GetComponent<WidgetGalleryMenuViewController>();
  ASSERT_NE(gallery, nullptr);

  GamepadPlayer player(ui);
  player.PressEverything(400);

  std::vector<std::string> buttons;
  for (const FocusableView* view : interface.GetComponentsInChildren<FocusableView>(true)) {
    const UiButton* button = view->GetNode().GetComponent<UiButton>();
    if (button != nullptr && button->interactable && view->focusEnabled) buttons.push_back(view->GetNode().Name());
  }
  EXPECT_GE(buttons.size(), 17u) << "the gallery shows every kind of button";
  for (const std::string& name : buttons) EXPECT_GE(gallery->PressCount(name), 1) << name;
  EXPECT_EQ(gallery->PressCount("Disabled"), 0);
  EXPECT_GT(gallery->Coins(), 1250) << "the coin display's handler ran";
  for (const LogLine& line : DevLog::Entries()) {
    EXPECT_NE(line.severity, LogSeverity::Error) << line.text << " (the gallery is wired whole)";
  }
}

}  // namespace
}  // namespace gv
