/*
 * Checks how a text of one JSON object per line becomes a SimScript: entries sorted by time, each
 * with an input event or a run-controller call, or no script at all and an error that starts with
 * the file name and line number. The remaining tests hold ParseSimOptions to the same contract, an
 * empty result plus a reason, for flag combinations, numeric ranges and paths. The path table runs
 * SimScript::Load and the option parser through one common function type.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/sim/SimOptions.h"
#include "app/sim/SimScript.h"

namespace gv::sim {
namespace {

TEST(SimScriptTest, ReadsEveryKindOfEntryInTimeOrder) {
  std::string error;
  const auto script = SimScript::Parse(R"({"t": 2.0, "call": "UpdateHorizontalInputNormalized", "value": -0.5}

{"t": 0.5, "pointer": "down", "x": 540, "y": 300}
{"t": 1.0, "button": "Gamepad-Button-A", "down": true}
{"t": 1.0, "axis": "Gamepad-X", "value": 0.25}
{"t": 3.0, "call": "PerformGrabTrick", "value": "Up"}
{"t": 4.0, "call": "EnableHeadstart", "value": false}
{"t": 5.0, "call": "MovePlayerUp"}
)",
                                       "ride.jsonl", error);
  ASSERT_TRUE(script) << error;
  const auto& entries = script->Entries();
  // Stops the test here on a wrong count, since the indexing below would otherwise run past the
  // end.
  ASSERT_EQ(entries.size(), 7u);
  EXPECT_EQ(entries[0].line, 3);
  EXPECT_EQ(entries[0].input->kind, InputEvent::Kind::PointerDown);
  EXPECT_EQ(entries[0].input->position, (Vec2{540, 300}));
  // The button and the axis share the time 1.0 and must keep their order in the file, so the sort
  // has to be stable. The call at 2.0, written first, lands at index 3 behind them.
  EXPECT_EQ(entries[1].input->name, "Gamepad-Button-A");
  EXPECT_EQ(entries[2].input->value, 0.25f);
  EXPECT_EQ(entries[3].call->name, "UpdateHorizontalInputNormalized");
  EXPECT_FLOAT_EQ(entries[3].value.number, -0.5f);
  // Directions may be given by name: "Up" is stored as the number 2.
  EXPECT_EQ(entries[4].value.direction, 2);
  EXPECT_FALSE(entries[5].value.flag);
  EXPECT_EQ(entries[6].call->argument, CallArgument::None);
}

TEST(SimScriptTest, AMalformedLineIsAnErrorNamingIt) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // The reasons are fragments of the error text. Direction 4294967297 is 2^32 + 1 and would become
  // 1 if cut to 32 bits, so the range has to be checked before the number is narrowed; -1 and 4
  // are refused as well.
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
           Case{R"({"t": 1, "call": "MovePlayerUp")", "not valid JSON"},
           Case{R"({"t": 1, "call": "PerformGrabTrick", "value": 4294967297})", "takes a direction"},
           Case{R"({"t": 1, "call": "PerformGrabTrick", "value": -1})", "takes a direction"},
           Case{R"({"t": 1, "call": "PerformGrabTrick", "value": 4})", "takes a direction"},
       }) {
    std::string error;
    const std::string text = std::string(R"({"t": 0, "call": "StartGame"})") + "\n" + c.line + "\n";
    // One bad line rejects the whole script; the good line before it is not returned as a partial
    // result.
    EXPECT_FALSE(SimScript::Parse(text, "s.jsonl", error)) << c.line;
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // error begins with the file name and line.
    EXPECT_EQ(error.rfind("s.jsonl:2: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(SimOptionsTest, RunFlagsParseAndScriptsNeedARun) {
  std::string error;
  // An existing folder is needed, since the overlay path is checked during parsing.
  const std::string folder = std::filesystem::temp_directory_path().string();
  const auto options = ParseSimOptions(
      {"--run", "--bot", "--seconds", "120", "--script", "a.jsonl", "--trace", "t.jsonl", "--data-overlay", folder},
      error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->run);
  EXPECT_TRUE(options->bot);
  EXPECT_EQ(options->scriptPath, "a.jsonl");
  EXPECT_EQ(options->tracePath, "t.jsonl");
  EXPECT_EQ(options->dataOverlay, folder);
  // Without --run these have nothing to act on. --script is also the last argument, so it has no
  // value to take.
  EXPECT_FALSE(ParseSimOptions({"--trace", "t.jsonl"}, error));
  EXPECT_FALSE(ParseSimOptions({"--bot"}, error));
  EXPECT_FALSE(ParseSimOptions({"--script"}, error));
}

TEST(SimOptionsTest, NumbersOutsideTheirRangeAreRefusedWithTheRangeNamed) {
  struct Case {
    std::vector<std::string> args;
    const char* message;  // empty: accepted
  };
  // The accepted rows sit on the limits themselves, 0 and 10000000 seconds and the largest
  // unsigned 64-bit seed, while refused rows such as -0.01 lie just outside. 1e308 is still a
  // finite double, so a check for overflow alone would not stop it.
  for (const Case& c : {
           Case{{"--seconds", "1e308"}, "--seconds needs a number of seconds within 0 ... 10000000"},
           Case{{"--seconds", "10000000.5"}, "within 0 ... 10000000"},
           Case{{"--seconds", "-0.01"}, "within 0 ... 10000000"},
           Case{{"--seconds", "nan"}, "within 0 ... 10000000"},
           Case{{"--seconds", "10000000"}, ""},
           Case{{"--seconds", "0"}, ""},
           Case{{"--seed", "18446744073709551616"}, "--seed needs a whole number within 0 ... 18446744073709551615"},
           Case{{"--seed", "-1"}, "within 0 ... 18446744073709551615"},
           Case{{"--seed", "18446744073709551615"}, ""},
       }) {
    std::string error;
    const auto options = ParseSimOptions(c.args, error);
    // An empty message makes the right side true, so the row must parse; otherwise the parse must
    // fail and the text is checked below.
    EXPECT_EQ(options.has_value(), *c.message == '\0') << c.args[1] << ": " << error;
    if (!options) {
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
  }
}

// A path that cannot serve is refused up front with its flag or file named, not run as if empty.
TEST(SimOptionsTest, AFileOrFolderThatCannotServeIsRefusedNamingIt) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  const std::string missing = folder + "/grindvale-no-such-overlay";
  const auto options = [](std::vector<std::string> args) {
    return [args](std::string& e) { return ParseSimOptions(args, e).has_value(); };
  };
  // Wraps Load in the same shape as the option check, so one table can hold both. The path is
  // copied into the closure, which outlives the parameter.
  const auto script = [](std::string path) {
    return [path](std::string& e) { return SimScript::Load(path, e).has_value(); };
  };
  struct Case {
    const char* what;
    std::function<bool(std::string&)> accepts;
    std::string message;
  };
  // A folder and a missing path get different reasons from Load. The folder needs its own check
  // because on some platforms opening a directory as a stream succeeds and it then reads as empty.
  for (const Case& c : {
           Case{"overlay missing", options({"--data-overlay", missing}),
                "--data-overlay needs a folder, \"" + missing + "\""},
           Case{"overlay is a file", options({"--data-overlay", "/dev/null"}), "--data-overlay needs a folder"},
           Case{"script is a folder", script(folder), folder + ": is a directory"},
           Case{"script missing", script(missing), missing + ": cannot be read"},
       }) {
    std::string error;
    EXPECT_FALSE(c.accepts(error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace gv::sim
