#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/input/Input.h"
#include "core/input/InputNames.h"
#include "ui/framework/GamepadInputSource.h"
#include "ui/screens/hud/HudPlayerControls.h"
#include "ui/screens/hud/RunControlTarget.h"

namespace gv {
namespace {

constexpr float kWidth = 500.0f;
constexpr float kFrame = 0.125f;  // coarse and exact in binary: the gestures' timings read plainly

/// A skater whose states the test sets, recording every call the controls make.
class FakeTarget final : public RunControlTarget {
 public:
  bool grounded = true;
  bool lost = false;
  bool wallRide = false;
  bool droneBoard = false;
  float controllerX = 0.0f;
  float steering = 0.0f;
  float railSteering = 0.0f;
  std::vector<std::string> calls;

  bool Grounded() const override { return grounded; }
  bool HasLost() const override { return lost; }
  bool IsWallRide() const override { return wallRide; }
  bool HasDroneBoard() const override { return droneBoard; }
  float GameControllerX() const override { return controllerX; }
  void SetGameControllerX(float x) override { controllerX = x; }
  void MovePlayerUp() override { calls.push_back("up"); }
  void MovePlayerDown() override { calls.push_back("down"); }
  void PerformManual() override { calls.push_back("manual"); }
  void PerformGrabTrick(Player::TrickDirection d) override {
    calls.push_back("grab" + std::to_string(static_cast<int>(d)));
  }
  void CancelGrab() override { calls.push_back("cancel"); }
  void UpdateHorizontalInputNormalized(float input) override { steering = input; }
  void UpdateRailHorizontalInputNormalized(float input) override { railSteering = input; }
};

class HudPlayerControlsTest : public ::testing::Test {
 protected:
  FakeTarget skater;
  HudPlayerControls controls{skater, HudPlayerControls::Settings{}};

  void Press(Vec2 at = {250, 300}) { controls.UpdateFrame({true, true, false, at}, kWidth, kFrame); }
  void Hold(Vec2 at = {250, 300}, float frames = 1) {
    for (int i = 0; i < frames; ++i) controls.UpdateFrame({false, true, false, at}, kWidth, kFrame);
  }
  void Release(Vec2 at = {250, 300}) { controls.UpdateFrame({false, false, true, at}, kWidth, kFrame); }
  void Idle(int frames = 1) {
    for (int i = 0; i < frames; ++i) controls.UpdateFrame({}, kWidth, kFrame);
  }
  using Calls = std::vector<std::string>;
};

TEST_F(HudPlayerControlsTest, ATapJumpsOnReleaseAlsoWithinOneFrame) {
  Press();
  EXPECT_EQ(skater.calls, Calls{});
  Release();
  EXPECT_EQ(skater.calls, Calls{"up"});

  Idle(10);
  skater.calls.clear();
  controls.UpdateFrame({true, false, true, {250, 300}}, kWidth, kFrame);  // down and up in one frame
  EXPECT_EQ(skater.calls, Calls{"up"});
}

TEST_F(HudPlayerControlsTest, DoubleTapPerformsAManualOnlyInTheAirAndInsideTheWindow) {
  struct Case {
    bool grounded;
    int framesBetween;  // idle frames between the first release and the second press
    Calls expected;
  };
  const Case cases[] = {
      {false, 1, {"up", "manual", "up"}},  // second press 0.375 s after the first
      {false, 3, {"up", "up"}},            // 0.625 s: too late
      {true, 1, {"up", "up"}},             // a release on the ground resets the count
  };
  for (const Case& c : cases) {
    FakeTarget target;
    target.grounded = c.grounded;
    HudPlayerControls fresh(target, {});
    auto frame = [&](bool pressed, bool held, bool released) {
      fresh.UpdateFrame({pressed, held, released, {250, 300}}, kWidth, kFrame);
    };
    frame(true, true, false);
    frame(false, false, true);
    for (int i = 0; i < c.framesBetween; ++i) frame(false, false, false);
    frame(true, true, false);
    frame(false, false, true);
    EXPECT_EQ(target.calls, c.expected) << "grounded " << c.grounded << ", gap " << c.framesBetween;
  }
}

TEST_F(HudPlayerControlsTest, AHeldSwipeInTheAirGrabsByItsSector) {
  struct Case {
    Vec2 swipe;
    int heldFrames;
    Calls expected;
  };
  const Case cases[] = {
      {{-60, 0}, 3, {"grab0", "cancel", "up"}},  // left; the release after 0.2 s cancels the grab
      {{0, -60}, 3, {"grab1", "cancel", "up"}},  // down
      {{60, 0}, 3, {"grab2", "cancel", "up"}},   // right is Up
      {{0, 60}, 3, {"grab3", "cancel", "up"}},   // up is Down
      {{60, 0}, 0, {"up"}},                      // released within 0.2 s: no grab
      {{20, 0}, 3, {"down", "up"}},              // 0.04 screen widths: no swipe, the still finger drops
  };
  for (const Case& c : cases) {
    FakeTarget target;
    target.grounded = false;
    HudPlayerControls fresh(target, {});
    const Vec2 start{250, 300};
    fresh.UpdateFrame({true, true, false, start}, kWidth, kFrame);
    for (int i = 0; i < c.heldFrames; ++i) fresh.UpdateFrame({false, true, false, start + c.swipe}, kWidth, kFrame);
    fresh.UpdateFrame({false, false, true, start + c.swipe}, kWidth, kFrame);
    EXPECT_EQ(target.calls, c.expected) << c.swipe.x << "," << c.swipe.y << " held " << c.heldFrames;
  }
}

TEST_F(HudPlayerControlsTest, ATouchBegunOnTheGroundNeverGrabsAfterTakeOff) {
  Press();
  skater.grounded = false;
  Hold({450, 300}, 4);
  Release({450, 300});
  EXPECT_EQ(skater.calls, Calls{"up"});

  // An airborne tap leaves its swipe point behind; a later touch that begins on the ground keeps
  // that point but is marked as on the ground, so swiping after take-off still grabs nothing.
  FakeTarget target;
  target.grounded = false;
  HudPlayerControls fresh(target, {});
  fresh.UpdateFrame({true, true, false, {250, 300}}, kWidth, kFrame);
  fresh.UpdateFrame({false, false, true, {250, 300}}, kWidth, kFrame);
  target.grounded = true;
  fresh.UpdateFrame({true, true, false, {250, 300}}, kWidth, kFrame);
  target.grounded = false;
  for (int i = 0; i < 4; ++i) fresh.UpdateFrame({false, true, false, {400, 300}}, kWidth, kFrame);
  EXPECT_EQ(std::count_if(target.calls.begin(), target.calls.end(), [](const std::string& c) { return c.starts_with("grab"); }), 0);
}

TEST_F(HudPlayerControlsTest, AStillFingerInTheAirDropsOnceAndAMovingOnePostponesIt) {
  skater.grounded = false;
  Press();
  Hold({250, 300}, 1);
  EXPECT_EQ(skater.calls, Calls{});
  Hold({250, 300}, 1);  // 0.2 s after the touch began
  EXPECT_EQ(skater.calls, Calls{"down"});
  Hold({250, 300}, 5);
  EXPECT_EQ(skater.calls, Calls{"down"});

  // At fine frames: a finger resting 0.04 screen widths off its start (not a swipe) stretches
  // the wait, so after 0.22 s the still finger has dropped and the moved one has not.
  for (const float offset : {0.0f, 20.0f}) {
    FakeTarget target;
    target.grounded = false;
    HudPlayerControls fresh(target, {});
    constexpr float kFine = 1.0f / 64.0f;
    fresh.UpdateFrame({true, true, false, {250, 300}}, kWidth, kFine);
    for (int i = 0; i < 14; ++i) fresh.UpdateFrame({false, true, false, {250 + offset, 300}}, kWidth, kFine);
    EXPECT_EQ(target.calls, offset == 0.0f ? Calls{"down"} : Calls{}) << "offset " << offset;
  }
}

TEST_F(HudPlayerControlsTest, DragSteersRelativelyAndRailInputFromTheTouchStart) {
  Press({100, 300});
  Hold({100 + kWidth / 6, 300});  // a sixth of the screen at 3 per width: half steering
  EXPECT_FLOAT_EQ(skater.controllerX, 0.5f);
  EXPECT_FLOAT_EQ(skater.steering, 0.5f);
  Hold({100 + kWidth / 6, 300});  // a still finger keeps the position
  EXPECT_FLOAT_EQ(skater.steering, 0.5f);
  Hold({100 + kWidth, 300});  // clamped
  EXPECT_FLOAT_EQ(skater.controllerX, 1.0f);
  EXPECT_FLOAT_EQ(skater.railSteering, 3.0f);  // from the start, not clamped here

  skater.grounded = false;  // in the air the position holds, the call still goes out
  Hold({100, 300});
  EXPECT_FLOAT_EQ(skater.controllerX, 1.0f);
  EXPECT_FLOAT_EQ(skater.railSteering, 0.0f);
}

TEST_F(HudPlayerControlsTest, NothingActsOnceTheSkaterHasLost) {
  skater.lost = true;
  Press();
  Release();
  controls.OnButtonTapped(GamepadButtonCode::Y);
  Idle(3);
  EXPECT_EQ(skater.calls, Calls{});
}

TEST(HudSwipeSector, FollowsTheGrabCircle) {
  struct Case {
    Vec2 swipe;
    int sector;
  };
  const Case cases[] = {{{-1, 0}, 0}, {{0, -1}, 1}, {{1, 0}, 2}, {{0, 1}, 3},
                        {{-1, -1}, 0},  // -135 degrees: q = 0.5 rounds to the even 0
                        {{1, -1}, 2},   // -45: q = 1.5 rounds to 2
                        {{1, 1}, 2},    // 45: q = 2.5 rounds to 2
                        {{-1, 1}, 0}};   // 135: q = 3.5 rounds to 4, which wraps to 0
  for (const Case& c : cases) {
    EXPECT_EQ(HudPlayerControls::SwipeSector(c.swipe, 4), c.sector) << c.swipe.x << "," << c.swipe.y;
  }
}

TEST(HudGamepad, ButtonsAndStickDriveTheSameActions) {
  FakeTarget skater;
  skater.grounded = false;
  HudPlayerControls controls(skater, {});
  Input input;
  GamepadInputSource pad;
  pad.OnButtonTapped.Subscribe([&](GamepadButtonCode c) { controls.OnButtonTapped(c); });
  pad.OnButtonReleased.Subscribe([&](GamepadButtonCode c) { controls.OnButtonReleased(c); });
  auto frame = [&](std::vector<InputEvent> events) {
    for (InputEvent& e : events) input.Push(std::move(e));
    input.BeginFrame();
    pad.UpdateFrame(input);
    controls.OnDirection(pad.value, pad);
    controls.UpdateFrame({}, kWidth, kFrame);
  };
  auto button = [](std::string_view name, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
    e.name = std::string(name);
    return e;
  };
  auto axis = [](std::string_view name, float value) {
    InputEvent e;
    e.kind = InputEvent::Kind::Axis;
    e.name = std::string(name);
    e.value = value;
    return e;
  };

  frame({button(input::kGamepadButtonB, true)});
  frame({axis(input::kGamepadDX, -1.0f)});  // B held, d-pad left: a grab to the left, once
  frame({});
  frame({button(input::kGamepadButtonB, false), axis(input::kGamepadDX, 0.0f)});
  EXPECT_EQ(skater.calls, (std::vector<std::string>{"grab0", "cancel"}));

  skater.calls.clear();
  frame({button(input::kGamepadButtonY, true)});  // Y alone: a drop 0.1 s later
  EXPECT_EQ(skater.calls, std::vector<std::string>{"down"});
  frame({axis(input::kGamepadY, -1.0f)});  // Y held with the stick down: drop into a manual
  frame({button(input::kGamepadButtonY, false), axis(input::kGamepadY, 0.0f)});
  frame({button(input::kGamepadButtonA, true)});
  frame({button(input::kGamepadButtonA, false)});
  EXPECT_EQ(skater.calls, (std::vector<std::string>{"down", "down", "manual", "down", "up"}));

  // The stick steers while the gamepad is the last device used, and only on the ground.
  skater.grounded = true;
  frame({axis(input::kGamepadX, 1.0f)});
  EXPECT_EQ(controls.PrimaryInputSource(), HudPlayerControls::InputType::GameController);
  EXPECT_FLOAT_EQ(skater.controllerX, kFrame * 3.0f);
  EXPECT_FLOAT_EQ(skater.steering, kFrame * 3.0f);
}

}  // namespace
}  // namespace gv
