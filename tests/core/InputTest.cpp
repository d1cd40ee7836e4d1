/*
 * Drives Input the way a frame loop does: events are pushed into it, BeginFrame applies them, and
 * the queries then describe that frame. Edges such as pressed and released last one frame, while
 * held state persists until an event changes it. ScriptedInput sits in front of this and pushes
 * timed events when Feed reaches their time.
 */
#include <gtest/gtest.h>

#include "core/input/Input.h"
#include "core/input/ScriptedInput.h"

namespace gv {
namespace {

TEST(InputTest, AQuickTapIsPressedAndReleasedInOneFrame) {
  Input input;
  input.Push({InputEvent::Kind::PointerDown, {10, 20}, {}, 0});
  input.Push({InputEvent::Kind::PointerUp, {12, 22}, {}, 0});
  input.BeginFrame();
  EXPECT_TRUE(input.PointerPressed());
  EXPECT_TRUE(input.PointerReleased());
  // Both edges are reported although the pointer is already up again, because held follows the
  // last event of the frame, as does the position.
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), Vec2(12, 22));
  input.BeginFrame();
  EXPECT_FALSE(input.PointerPressed());
  EXPECT_FALSE(input.PointerReleased());
}

TEST(InputTest, TextTypedInAFrameIsReadInOrderThatFrameOnly) {
  Input input;
  input.Push({InputEvent::Kind::Text, {}, "GV1-", 0});
  input.Push({InputEvent::Kind::Text, {}, std::string(1, Input::kErase), 0});
  input.Push({InputEvent::Kind::Text, {}, "AB", 0});
  input.BeginFrame();
  // The erase character arrives in sequence as a backspace and removes nothing here; applying it
  // is left to the reader of the text.
  EXPECT_EQ(input.TypedText(), "GV1-\bAB");
  input.RequestTextEntry();
  EXPECT_TRUE(input.WantsTextEntry());
  input.BeginFrame();
  EXPECT_EQ(input.TypedText(), "");
  EXPECT_FALSE(input.WantsTextEntry()) << "asked for again every frame it is wanted";
}

TEST(InputTest, NamedButtonsAxesAndFocus) {
  Input input;
  int focusChanges = 0;
  input.FocusChanged.Subscribe([&](bool) { ++focusChanges; });
  input.Push({InputEvent::Kind::ButtonDown, {}, std::string(input::kGamepadButtonA), 0});
  input.Push({InputEvent::Kind::Axis, {}, std::string(input::kGamepadX), -0.5f});
  input.Push({InputEvent::Kind::Focus, {}, {}, 0});
  input.BeginFrame();
  EXPECT_TRUE(input.GetButtonDown("Gamepad-Button-A"));
  EXPECT_TRUE(input.GetButton("Gamepad-Button-A"));
  EXPECT_FLOAT_EQ(input.GetAxis("Gamepad-X"), -0.5f);
  EXPECT_FALSE(input.HasFocus());
  // The event's value of 0 means that focus was lost, and the subscriber hears of it once.
  EXPECT_EQ(focusChanges, 1);
  input.Push({InputEvent::Kind::ButtonUp, {}, "Gamepad-Button-A", 0});
  input.BeginFrame();
  EXPECT_FALSE(input.GetButtonDown("Gamepad-Button-A"));
  EXPECT_TRUE(input.GetButtonUp("Gamepad-Button-A"));
  // A name that no event has mentioned reads as not held.
  EXPECT_FALSE(input.GetButton("No-Such-Button"));
}

TEST(InputTest, ScriptFeedsEventsWhenTheirTimeComes) {
  Input input;
  ScriptedInput script;
  script.Tap(1.0, {5, 5}, 0.5);
  // Nothing is due at 0.9. Feeding exactly 1.0 delivers the press, so the due time is inclusive,
  // and the release has arrived by 2.0.
  script.Feed(input, 0.9);
  input.BeginFrame();
  EXPECT_FALSE(input.PointerHeld());
  script.Feed(input, 1.0);
  input.BeginFrame();
  EXPECT_TRUE(input.PointerPressed());
  script.Feed(input, 2.0);
  input.BeginFrame();
  EXPECT_TRUE(input.PointerReleased());
  EXPECT_TRUE(script.Finished());
}

}  // namespace
}  // namespace gv
