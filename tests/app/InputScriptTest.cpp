/*
 * Checks timed input scripts from text to effect: a parser turns JSON lines into entries ordered
 * by time, and a player feeds due entries to the engine frame by frame. The first three tests stay
 * with parsing and loading, where a refusal gives an empty result and puts its reason in the
 * caller's error string. The last one boots a menu scene and plays taps through it, so there a
 * failure appears while frames run rather than at parse time. In both stages an error about an
 * entry starts with the script's name and the entry's line.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/common/GameApp.h"
#include "app/common/InputScript.h"
#include "app/common/MenuStateReport.h"
#include "ui/framework/MenuController.h"

namespace gv {
namespace {

// The times are deliberately shuffled, so the indices below follow time and not the text: the tap
// at 0.25 is written eighth but comes out as entry 0. The button and the axis share t = 1.0 and
// must keep their written order, as entries 2 and 3.
TEST(InputScriptTest, ReadsEveryKindOfEntryInTimeOrder) {
  std::string error;
  const auto script = InputScript::Parse(R"({"t": 2.0, "call": "UpdateHorizontalInputNormalized", "value": -0.5}

{"t": 0.5, "pointer": "down", "x": 540, "y": 300}
{"t": 1.0, "button": "Gamepad-Button-A", "down": true}
{"t": 1.0, "axis": "Gamepad-X", "value": 0.25}
{"t": 3.0, "call": "PerformGrabTrick", "value": "Up"}
{"t": 4.0, "call": "EnableHeadstart", "value": false}
{"t": 5.0, "call": "MovePlayerUp"}
{"t": 0.25, "tap": "Root/Gallery/SafeArea/Play"}
{"t": 6.0, "autoplay": true}
{"t": 7.0, "text": "GV1-AB"}
)",
                                       "ride.jsonl", error);
  ASSERT_TRUE(script) << error;
  const auto& entries = script->Entries();
  ASSERT_EQ(entries.size(), 10u);
  EXPECT_EQ(entries[0].tapPath, "Root/Gallery/SafeArea/Play");
  EXPECT_FALSE(entries[0].input);
  EXPECT_EQ(entries[1].line, 3);
  EXPECT_EQ(entries[1].input->kind, InputEvent::Kind::PointerDown);
  EXPECT_EQ(entries[1].input->position, (Vec2{540, 300}));
  EXPECT_EQ(entries[2].input->name, "Gamepad-Button-A");
  // 0.25 has an exact binary form, so plain equality holds after parsing.
  EXPECT_EQ(entries[3].input->value, 0.25f);
  EXPECT_EQ(entries[4].call->name, "UpdateHorizontalInputNormalized");
  EXPECT_FLOAT_EQ(entries[4].value.number, -0.5f);
  // The name "Up" is stored as direction number 2.
  EXPECT_EQ(entries[5].value.direction, 2);
  EXPECT_FALSE(entries[6].value.flag);
  EXPECT_EQ(entries[7].call->argument, CallArgument::None);
  // Compared by address: FirstCall points into the script's own entries. The tap, pointer, button
  // and axis before it in time are skipped because they carry no call.
  EXPECT_EQ(script->FirstCall(), &entries[4]);
  EXPECT_EQ(entries[8].autoplay, true);
  EXPECT_EQ(entries[9].input->kind, InputEvent::Kind::Text);
  EXPECT_EQ(entries[9].input->name, "GV1-AB");
  EXPECT_TRUE(script->UsesAutoplay());
}

TEST(InputScriptTest, AMalformedLineIsAnErrorNamingIt) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // The three bad direction numbers probe different limits: -1 and 4 fall just outside the range,
  // while 4294967297 is 2^32 + 1 and would become 1, a plausible direction, if it were cut to 32
  // bits before the check.
  for (const Case& c : {
           Case{R"({"t": 1, "call": "Jmp"})", "unknown run-controller call \"Jmp\""},
           Case{R"({"call": "MovePlayerUp"})", "needs a time"},
           Case{R"({"t": -1, "call": "MovePlayerUp"})", "needs a time"},
           Case{R"({"t": 1, "call": "MovePlayerUp", "value": 1})", "takes no \"value\""},
           Case{R"({"t": 1, "call": "UpdateHorizontalInputNormalized"})", "needs a number"},
           Case{R"({"t": 1, "pointer": "tap", "x": 1, "y": 2})", "\"pointer\" must be"},
           Case{R"({"t": 1, "pointer": "down"})", "pixel position"},
           Case{R"({"t": 1, "button": "Jump", "down": true})", "unknown button"},
           Case{R"({"t": 1, "axis": "Gamepad-X", "value": 1, "speed": 2})", "unknown field \"speed\""},
           Case{R"({"t": 1, "axis": "Gamepad-X", "call": "Land"})", "has both"},
           Case{R"({"t": 1})", "needs one of"},
           Case{R"({"t": 1, "tap": ""})", "\"tap\" needs the path"},
           Case{R"({"t": 1, "tap": "Root/Play", "x": 3})", "unknown field \"x\""},
           Case{R"({"t": 1, "autoplay": "on"})", "\"autoplay\" needs true or false"},
           Case{R"({"t": 1, "text": 5})", "\"text\" needs the text typed"},
           Case{R"({"t": 1, "call": "MovePlayerUp")", "not valid JSON"},
           Case{R"({"t": 1, "call": "PerformGrabTrick", "value": 4294967297})", "takes a direction"},
           Case{R"({"t": 1, "call": "PerformGrabTrick", "value": -1})", "takes a direction"},
           Case{R"({"t": 1, "call": "PerformGrabTrick", "value": 4})", "takes a direction"},
       }) {
    std::string error;
    const std::string text = std::string(R"({"t": 0, "call": "StartGame"})") + "\n" + c.line + "\n";
    EXPECT_FALSE(InputScript::Parse(text, "s.jsonl", error)) << c.line;
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(error.rfind("s.jsonl:2: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// A script path that cannot serve is refused up front with the file named, not run as if empty.
TEST(InputScriptTest, AFileThatCannotServeIsRefusedNamingIt) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  const std::string missing = folder + "/grindvale-no-such-script";
  struct Case {
    std::string path;
    std::string message;
  };
  for (const Case& c : {Case{folder, folder + ": is a directory"}, Case{missing, missing + ": cannot be read"}}) {
    std::string error;
    EXPECT_FALSE(InputScript::Load(c.path, error)) << c.path;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// Taps land on the middle of the named node as laid out for the screen's size, through the input
// state, so the button there is clicked as by a finger; a tap on a node that is not on screen
// stops the script with its line named.
TEST(InputScriptTest, ATapClicksTheNamedButtonOfTheMenusAtAnyScreenSize) {
  // Both sizes run the same script and expect the same screens, so a tap tied to fixed pixels
  // would miss in at least one of them.
  for (const auto& [width, height] : {std::pair{540, 1170}, std::pair{1170, 2532}}) {
    GameAppConfig config;
    config.sceneName = "ui/gallery";
    GameApp app(std::move(config));
    Engine& engine = app.GetEngine();
    // Set before LoadScene, so the menus load with this size already in place.
    engine.GetDevice().SetScreenSize(width, height);
    app.LoadScene();
    std::string error;
    auto script = InputScript::Parse(R"({"t": 0.5, "tap": "Gallery/SafeArea/Buttons/OpenPopup"}
{"t": 1.0, "tap": "Gallery/Popup/SafeArea/Panel/Close"}
{"t": 1.5, "tap": "Gallery/Popup/SafeArea/Panel/Close"}
)",
                                     "taps.jsonl", error);
    ASSERT_TRUE(script) << error;
    const auto openScreens = [] { return MenuStateJson(*MenuController::Shared())["open"].dump(); };
    // Takes a time on the engine's clock, not a duration, so successive calls continue from where
    // the last one stopped. It returns false at the first frame the script fails, leaving the
    // reason in `error`.
    const auto playUntil = [&](double seconds) {
      while (engine.GetTime().TimeSinceStart() < seconds) {
        if (!PlayScriptedFrame(engine, &*script, error)) return false;
      }
      return true;
    };
    // Stops between taps: 0.9 is 0.4 s after the opening tap and 0.1 s before the closing one,
    // which leaves the popup time to open.
    ASSERT_TRUE(playUntil(0.9)) << error;
    EXPECT_EQ(openScreens(), R"(["Gallery","Popup"])") << width;
    ASSERT_TRUE(playUntil(1.4)) << error;
    EXPECT_EQ(openScreens(), R"(["Gallery"])") << width;
    // The tap at 1.5 aims at the Close button of a popup that the tap at 1.0 already closed, so
    // playback must fail before reaching 2.0.
    EXPECT_FALSE(playUntil(2.0));
    EXPECT_EQ(error, "taps.jsonl:3: tap \"Gallery/Popup/SafeArea/Panel/Close\": the node is not on screen");
  }
}

}  // namespace
}  // namespace gv
