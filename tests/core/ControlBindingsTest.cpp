#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input/ControlBindings.h"
#include "core/input/Input.h"
#include "core/input/PhysicalControls.h"

namespace gv {
namespace {

bool DrivesButton(const NamedControls& controls, std::string_view button) {
  return controls.buttons[input::ButtonIndex(button)];
}

NamedControls BindingsWithKeysHeld(const ControlBindings& bindings, std::vector<std::string> held) {
  return bindings.FromKeys([&held](std::string_view code) {
    for (const std::string& key : held) {
      if (key == code) return true;
    }
    return false;
  });
}

// Out of the box the keys are those printed in the game's instructions, and each direction's
// first key pushes the stick and its second the d-pad.
TEST(ControlBindingsTest, TheDefaultsDriveTheNamedInputsAsShipped) {
  const ControlBindings bindings = ControlBindings::Defaults();
  EXPECT_TRUE(DrivesButton(BindingsWithKeysHeld(bindings, {"KeyJ"}), input::kGamepadButtonA));
  EXPECT_TRUE(DrivesButton(BindingsWithKeysHeld(bindings, {"Backspace"}), input::kCancel));
  const NamedControls steer = BindingsWithKeysHeld(bindings, {"KeyA", "ArrowLeft", "ArrowUp"});
  EXPECT_EQ(steer.axes[input::AxisIndex(input::kGamepadX)], -1.0f);
  EXPECT_EQ(steer.axes[input::AxisIndex(input::kGamepadDX)], -1.0f);
  EXPECT_EQ(steer.axes[input::AxisIndex(input::kGamepadDY)], 1.0f);
  PadButtonStates start{};
  start[static_cast<size_t>(PadButton::Start)] = true;
  EXPECT_TRUE(DrivesButton(bindings.FromPad(start), input::kGamepadSelect));
  EXPECT_TRUE(bindings.IsBound("Backspace"));
  EXPECT_FALSE(bindings.IsBound("KeyL"));
}

// A key or button already in use swaps places, so nothing ever drives two actions, and a key the
// game does not know or a pad button for a direction is refused.
TEST(ControlBindingsTest, BindingWhatIsInUseSwapsAndUnknownBindingsAreRefused) {
  ControlBindings bindings = ControlBindings::Defaults();
  ASSERT_TRUE(bindings.BindKey(ControlAction::Grab, 0, "Space"));
  EXPECT_EQ(bindings.Key(ControlAction::Grab, 0), "Space");
  EXPECT_EQ(bindings.Key(ControlAction::Jump, 0), "KeyK");
  EXPECT_TRUE(DrivesButton(BindingsWithKeysHeld(bindings, {"Space"}), input::kGamepadButtonB));
  EXPECT_FALSE(DrivesButton(BindingsWithKeysHeld(bindings, {"Space"}), input::kGamepadButtonA));

  // Into a free slot: the action that had the key is left with none there.
  ASSERT_TRUE(bindings.BindKey(ControlAction::Drop, 1, "KeyJ"));
  EXPECT_EQ(bindings.Key(ControlAction::Jump, 1), "");

  ASSERT_TRUE(bindings.BindPad(ControlAction::Jump, PadButton::B));
  EXPECT_EQ(bindings.Pad(ControlAction::Grab), PadButton::A);
  ASSERT_TRUE(bindings.BindPad(ControlAction::Pause, PadButton::RightShoulder));
  PadButtonStates rb{};
  rb[static_cast<size_t>(PadButton::RightShoulder)] = true;
  EXPECT_TRUE(DrivesButton(bindings.FromPad(rb), input::kCancel));

  const ControlBindings before = bindings;
  EXPECT_FALSE(bindings.BindKey(ControlAction::Jump, 0, "F13"));
  EXPECT_FALSE(bindings.BindKey(ControlAction::Jump, 2, "KeyL"));
  EXPECT_FALSE(bindings.BindPad(ControlAction::SteerLeft, PadButton::X));
  EXPECT_EQ(bindings, before);
}

TEST(ControlBindingsTest, TheTextFormReadsBackAndRefusesWhatIsMalformedOrShared) {
  ControlBindings changed = ControlBindings::Defaults();
  changed.BindKey(ControlAction::SteerRight, 1, "KeyL");
  changed.BindPad(ControlAction::Drop, PadButton::LeftShoulder);
  std::string error;
  EXPECT_EQ(ControlBindings::FromText(changed.ToText(), error), changed);
  EXPECT_EQ(ControlBindings::FromText("", error), ControlBindings::Defaults());
  // Actions left out keep their defaults.
  const std::optional<ControlBindings> partial = ControlBindings::FromText("Jump=KeyL,,A", error);
  ASSERT_TRUE(partial) << error;
  EXPECT_EQ(partial->Key(ControlAction::Jump, 0), "KeyL");
  EXPECT_EQ(partial->Key(ControlAction::Grab, 0), "KeyK");

  for (const std::string_view bad : {
           "Fly=KeyL,,A",                  // no such action
           "Jump=KeyL,A",                  // a part missing
           "Jump=Key L,,A",                // no such key
           "Jump=KeyL,,Z",                 // no such pad button
           "Left=KeyA,ArrowLeft,A",        // a direction has no pad button
           "Jump=KeyL,,",                  // a button action needs one
           "Jump=KeyK,,A",                 // K still drives Grab
           "Jump=Space,,B",                // B still drives Grab
           "Jump=Space,,A;Jump=Space,,A",  // twice
           "Jump=Space,KeyJ,A;",           // an empty entry
       }) {
    error.clear();
    EXPECT_FALSE(ControlBindings::FromText(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

// While the game listens for a new binding the keys and pads drive nothing and every press is
// reported as itself; what was held then stays quiet until released, so the key just bound does
// not also act.
TEST(PhysicalControlsTest, ListeningReportsPressesAndKeepsTheHeldKeysQuietUntilReleased) {
  Input input;
  PhysicalControls controls;
  const PadButtonStates noPad{};
  const auto poll = [&](std::vector<std::string> keys, PadButtonStates pad = {}) {
    controls.Poll(keys, pad, {}, input);
    input.BeginFrame();
  };
  poll({"Enter"});
  EXPECT_TRUE(input.GetButton(input::kGamepadSelect));
  EXPECT_EQ(input.PressedKey(), "Enter");

  input.SetListeningForBinding(true);
  poll({"Enter"});
  EXPECT_FALSE(input.GetButton(input::kGamepadSelect)) << "quiet while listening";
  EXPECT_EQ(input.PressedKey(), "") << "held on, not pressed again";
  poll({"Enter", "Space"});
  EXPECT_EQ(input.PressedKey(), "Space");
  EXPECT_FALSE(input.GetButton(input::kGamepadButtonA));
  PadButtonStates lb{};
  lb[static_cast<size_t>(PadButton::LeftShoulder)] = true;
  poll({"Enter", "Space"}, lb);
  EXPECT_EQ(input.PressedPadButton(), PadButton::LeftShoulder);

  input.SetListeningForBinding(false);
  poll({"Enter", "Space", "KeyK"}, lb);
  EXPECT_FALSE(input.GetButton(input::kGamepadSelect));
  EXPECT_FALSE(input.GetButton(input::kGamepadButtonA));
  EXPECT_TRUE(input.GetButton(input::kGamepadButtonB)) << "pressed after listening: it acts";
  poll({"KeyK"}, noPad);
  poll({"Space"}, noPad);
  EXPECT_TRUE(input.GetButton(input::kGamepadButtonA)) << "released and pressed again: it acts";
}

}  // namespace
}  // namespace gv
