/*
 * Checks how a gamepad moves the focus between widgets and presses them. The fixture builds a
 * small interface from JSON, lays it out with one frame and then has the shared FocusController
 * collect its widgets, so positions are settled before any move is judged. Some tests call
 * SetFocusedView and MoveFocus directly to check which widget is chosen. Others set stick or
 * button input on the test scene and run frames, which also covers waking, repeating and pressing.
 * Widget names tie it together: they form the lookup path and are what the checks compare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/scene/Node.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "tests/ui/UiTestScene.h"
#include "ui/framework/FocusController.h"
#include "ui/framework/FocusableView.h"
#include "ui/framework/GamepadInputController.h"

namespace gv {
namespace {

using nlohmann::json;
using testing::UiNode;
using testing::UiTestScene;
using Direction = FocusController::FocusChangeDirection;

// Both anchors sit at the lower left corner, so the position counts from there in surface units
// and a larger y is higher up. With focusEnabled false the widget is still built and drawn, but
// moves pass it by.
json Widget(std::string name, Vec2 position, bool focusEnabled = true) {
  return UiNode(std::move(name),
                {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"anchoredPosition", {position.x, position.y}}},
                {{{"type", "UiButton"}}, {{"type", "FocusableView"}, {"focusEnabled", focusEnabled}}});
}

/// One screen on a 1000 x 2000 surface: a row of five 100-unit widgets at y 1000, one straight
/// above the middle one, one up and a little right of it, and a disabled one below.
class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters as well as the positions: Above comes before Diagonal, and the test for
    // equal distances relies on that.
    json widgets = {Widget("W1", {100, 1000}), Widget("W2", {300, 1000}), Widget("W3", {500, 1000}),
                    Widget("W4", {700, 1000}), Widget("W5", {900, 1000}), Widget("Above", {500, 1400}),
                    Widget("Diagonal", {600, 1150}), Widget("Below", {500, 700}, false)};
    json screen = UiNode("Screen", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                         {{{"type", "MenuViewController"}, {"defaultSelectedElement", "Screen/Content/W1"}}},
                         {UiNode("Content", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                                 json::array(), widgets)});
    root = &ui.Load(UiNode("Interface", json::object(),
                           {{{"type", "UiCanvas"}}, {{"type", "MenuController"}, {"rootMenu", "Screen"}}}, {screen}));
    ui.Frame();
    focus().RefreshFocusItems();
  }
  static FocusController& focus() { return FocusController::Shared(); }
  // The name must be one of the widgets built in SetUp, since the result of the lookup is used
  // directly.
  FocusableView* View(const std::string& name) const {
    return root->Find("Screen/Content/" + name)->GetComponent<FocusableView>();
  }
  // An empty string stands for no focus, so tests can compare names without checking for null
  // first.
  std::string Focused() const {
    return focus().FocusedView() != nullptr ? focus().FocusedView()->GetNode().Name() : "";
  }
  // The axes keep their values until the next call, so one call followed by many frames is a held
  // stick, and Stick(0, 0) lets go.
  void Stick(float x, float y) {
    ui.Axis(input::kGamepadX, x);
    ui.Axis(input::kGamepadY, y);
  }

  UiTestScene ui{1000, 2000};
  Node* root = nullptr;
};

TEST_F(FocusTest, MovesGoToTheNearestWidgetInLineInEachDirection) {
  struct Case {
    const char* from;
    Direction direction;
    const char* to;  ///< "" when nothing lies that way
  };
  // From W3, Diagonal is 100 across and 150 up, about 180 away, yet Above wins at 400 because it
  // is in line. From W4 nothing is straight above, so Diagonal is taken at about 180 over Above at
  // about 447.
  const Case cases[] = {
      {"W3", Direction::Right, "W4"},  {"W3", Direction::Left, "W2"}, {"W1", Direction::Left, ""},
      {"W3", Direction::Up, "Above"},  // the diagonal one is nearer but off the column
      {"W4", Direction::Up, "Diagonal"}, {"Above", Direction::Down, "W3"},
      {"W3", Direction::Down, ""},  // the one below takes no moves
  };
  for (const Case& c : cases) {
    focus().SetFocusedView(View(c.from));
    const bool moved = focus().MoveFocus(c.direction);
    EXPECT_EQ(moved, *c.to != '\0') << c.from << " " << static_cast<int>(c.direction);
    // A move that finds nothing must leave the focus where it was, not clear it.
    EXPECT_EQ(Focused(), *c.to != '\0' ? c.to : c.from);
  }
}

TEST_F(FocusTest, EqualDistancesGoToTheEarlierWidgetOfTheList) {
  // Both 50 across and 200 up from W3, at 250: the one earlier in the list wins, wherever it is.
  for (const float aboveX : {450.0f, 550.0f}) {
    // The two mirror each other around W3 at x 500: with Above at 450 Diagonal goes to 550, then
    // they swap. A rule that preferred one side would fail in one of the rounds.
    for (auto [name, x] : {std::pair{"Above", aboveX}, std::pair{"Diagonal", 1000 - aboveX}}) {
      View(name)->rectTransform->anchoredPosition = {x, 1200};
      // The resting position moves along with the current one, so the two agree on where the
      // widget belongs.
      View(name)->startPosition = {x, 1200, 0};
    }
    ui.Frame();
    focus().SetFocusedView(View("W3"));
    focus().MoveFocus(Direction::Up);
    EXPECT_EQ(Focused(), "Above") << aboveX;
  }
}

TEST_F(FocusTest, AHeldDirectionRepeatsAfterTheDelayThenAtTheInterval) {
  // The stick is pushed once and never released, so every later move in this test is a repeat.
  Stick(1, 0);
  ui.Frame();
  EXPECT_EQ(Focused(), "W1") << "the first push only wakes the focus on the default widget";
  std::vector<double> movedAt;
  std::string last = Focused();
  for (int frame = 0; frame < 120; ++frame) {
    ui.Frame();
    if (Focused() != last) {
      movedAt.push_back(ui.engine.GetTime().TimeSinceStart());
      last = Focused();
    }
  }
  EXPECT_EQ(last, "W5") << "the row's end stops it";
  // Four moves lead from W1 to W5. The first gap between them is the longer delay and the other
  // two are the interval, each within one frame because moves can only happen on frames.
  ASSERT_EQ(movedAt.size(), 4u);
  const double frame = UiTestScene::kFrame;
  EXPECT_NEAR(movedAt[1] - movedAt[0], FocusController::ControllerInputRepeatDelay, frame);
  EXPECT_NEAR(movedAt[2] - movedAt[1], FocusController::ControllerInputRepeatInterval, frame);
  EXPECT_NEAR(movedAt[3] - movedAt[2], FocusController::ControllerInputRepeatInterval, frame);
  EXPECT_EQ(focus().controllerInputState, FocusController::ControllerInputState::None)
      << "a failed repeat returns to rest, so each later frame tries again";
}

TEST_F(FocusTest, ASmallPushLeansTheFocusedWidgetWithoutMovingTheFocus) {
  Stick(1, 0);
  ui.Frame();
  Stick(0, 0);
  // The full push wakes the focus on W1, and these frames let its lean die away so that only the
  // small push is measured.
  ui.Frames(30);
  Stick(0.4f, 0);
  ui.Frames(120);
  EXPECT_EQ(Focused(), "W1");
  const RectTransform& rect = *View("W1")->rectTransform.Get();
  // The widget rests at x 100 and a push of 0.4 holds it 16 units to the right. The focused widget
  // is also enlarged to 1.2, while its neighbour keeps its size.
  EXPECT_NEAR(rect.anchoredPosition.x, 100.0f + 16.0f, 0.01f);
  EXPECT_NEAR(View("W1")->GetNode().LocalScale().x, 1.2f, 1e-3f);
  EXPECT_NEAR(View("W2")->GetNode().LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(FocusTest, SelectPressesTheFocusedButtonOncePerPress) {
  int presses = 0;
  root->Find("Screen/Content/W2")->GetComponent<UiButton>()->OnClick.Subscribe([&] { ++presses; });
  // Setting this directly skips the first push, which would only wake the focus on the default
  // widget.
  focus().active = true;
  focus().SetFocusedView(View("W2"));
  ui.Button(input::kGamepadSelect, true);
  // Holding the button for ten frames must not count as more than one press.
  ui.Frames(10);
  ui.Button(input::kGamepadSelect, false);
  ui.Frame();
  EXPECT_EQ(presses, 1);
}

TEST_F(FocusTest, FaceButtonsReportOnePressAndOneRelease) {
  std::vector<std::string> events;
  GamepadInputController& pad = GamepadInputController::Shared();
  // Both handlers write to one list, so the check covers the order of press and release as well as
  // their number.
  pad.GamepadButtonTapped.Subscribe([&](GamepadButtonCode c) { events.push_back("down " + std::to_string(static_cast<int>(c))); });
  pad.GamepadButtonReleased.Subscribe([&](GamepadButtonCode c) { events.push_back("up " + std::to_string(static_cast<int>(c))); });
  ui.Button(input::kGamepadButtonA, true);
  ui.Frames(5);
  EXPECT_TRUE(pad.IsButtonDown(GamepadButtonCode::A));
  ui.Button(input::kGamepadButtonA, false);
  ui.Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"down 0", "up 0"}));
}

}  // namespace
}  // namespace gv
