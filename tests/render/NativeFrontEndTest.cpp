/*
 * Covers two parts of the native front end that need no window: turning command-line words into
 * options, and turning the state of input devices into input events. The parser returns either a
 * full set of options or nothing plus an error text. The mapper remembers what it last sent, so
 * its test is one sequence in which every step builds on the one before.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/input/InputMapper.h"
#include "app/native/NativeOptions.h"

namespace gv::native {
namespace {

TEST(NativeOptions, ParsesEveryFlagAndRefusesBadValues) {
  std::string error;
  const std::string folder = std::filesystem::temp_directory_path().string();
  const auto options = ParseNativeOptions(
      {"--screenshot", "a.png", "--seconds", "2.5", "--seed", "7", "--scene", "scenes/demo", "--overlay", folder,
       "--size", "390x844", "--samples", "0", "--global", "_Curve_Y=-0.002", "--render-scale", "0.5", "--safe-insets",
       "47,34,0,2", "--script", "play.jsonl"},
      error);
  // Stops here if parsing failed, because the lines below dereference the optional.
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->screenshot, "a.png");
  EXPECT_EQ(options->script, "play.jsonl");
  EXPECT_EQ(options->seconds, 2.5);
  EXPECT_EQ(options->seed, 7u);
  EXPECT_EQ(options->scene, "scenes/demo");
  EXPECT_EQ(options->overlay, folder);
  EXPECT_EQ(options->width, 390);
  EXPECT_EQ(options->height, 844);
  EXPECT_EQ(options->samples, 0);
  // The insets read top, bottom, left, right. The width is 390 - 0 - 2 = 388 and the height 844 -
  // 47 - 34 = 763. The rectangle starts at y = 34, the bottom inset, so y counts upwards from the
  // lower edge.
  EXPECT_EQ(options->insets.SafeAreaOf(390, 844), (PixelRect{0, 34, 388, 763})) << "a notched phone's safe area";
  ASSERT_EQ(options->globals.size(), 1u);
  EXPECT_EQ(options->globals[0].first, "_Curve_Y");
  EXPECT_FLOAT_EQ(options->globals[0].second, -0.002f);
  EXPECT_FLOAT_EQ(options->renderScale, 0.5f);
  // A numeric scale is fixed; only the word auto turns on adaptive scaling.
  EXPECT_FALSE(options->adaptiveScale);

  const auto measuring =
      ParseNativeOptions({"--after-crash", "1.5", "--idle", "--autoplay", "--unpaced", "--focus"}, error);
  ASSERT_TRUE(measuring) << error;
  EXPECT_EQ(measuring->afterCrash, 1.5);
  EXPECT_TRUE(measuring->idle && measuring->autoplay && measuring->unpaced && measuring->focus);
  EXPECT_FALSE(ParseNativeOptions({}, error)->focus);
  // An empty argument list is valid and yields the defaults. The negative default marks the option
  // as unset, which stays distinct because negative values are refused on the command line.
  EXPECT_EQ(ParseNativeOptions({}, error)->afterCrash, -1.0) << "off unless asked for";
  EXPECT_FALSE(ParseNativeOptions({}, error)->adaptiveScale) << "the window draws at full resolution by default";
  const auto adaptive = ParseNativeOptions({"--render-scale", "auto"}, error);
  ASSERT_TRUE(adaptive) << error;
  EXPECT_TRUE(adaptive->adaptiveScale);
  // Adaptive scaling starts from full resolution.
  EXPECT_FLOAT_EQ(adaptive->renderScale, 1.0f);

  // The first entry spells out its type so that the element type of the list can be deduced. The
  // cases cover missing values, text where a number belongs, incomplete pairs and lists, an empty
  // global name, numbers outside the accepted range and an unknown flag. A well-formed value can
  // still be refused, as 2x2 is.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--seconds", "-1"},
                                              {"--seconds"},
                                              {"--after-crash", "-2"},
                                              {"--seed", "x"},
                                              {"--size", "540"},
                                              {"--size", "2x2"},
                                              {"--samples", "16"},
                                              {"--global", "=1"},
                                              {"--global", "A=b"},
                                              {"--render-scale", "0.1"},
                                              {"--render-scale", "fast"},
                                              {"--safe-insets", "47,34"},
                                              {"--safe-insets", "47,34,0,-1"},
                                              {"--script"},
                                              {"--fullscreen"}}) {
    EXPECT_FALSE(ParseNativeOptions(bad, error)) << bad[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(InputMapper, SendsOnlyChangesAndCombinesDevices) {
  Input input;
  // Each step below applies a device state and then calls BeginFrame before reading, so that the
  // changes sent count for the new frame.
  InputMapper mapper;
  NamedControls keyboard;
  NamedControls pad;
  keyboard.buttons[2] = true;  // Gamepad-Button-A
  keyboard.axes[0] = 1.0f;     // Gamepad-X
  pad.axes[0] = 0.5f;
  pad.axes[1] = -0.25f;

  mapper.Apply(InputMapper::Combine(keyboard, pad), input);
  input.BeginFrame();
  EXPECT_TRUE(input.GetButtonDown(input::kGamepadButtonA));
  EXPECT_EQ(input.GetAxis(input::kGamepadX), 1.0f);  // 1 + 0.5 clamped
  EXPECT_EQ(input.GetAxis(input::kGamepadY), -0.25f);

  // The same state is applied again. Sending it as a new press would make GetButtonDown true for a
  // second frame.
  mapper.Apply(InputMapper::Combine(keyboard, pad), input);
  input.BeginFrame();
  EXPECT_FALSE(input.GetButtonDown(input::kGamepadButtonA));  // still held, not pressed again
  EXPECT_TRUE(input.GetButton(input::kGamepadButtonA));

  // An empty state stands for everything let go. The mapper has to compare it with the last state
  // to send the button release and bring the axis back to zero.
  mapper.Apply(NamedControls{}, input);
  input.BeginFrame();
  EXPECT_TRUE(input.GetButtonUp(input::kGamepadButtonA));
  EXPECT_EQ(input.GetAxis(input::kGamepadX), 0.0f);
}

}  // namespace
}  // namespace gv::native
