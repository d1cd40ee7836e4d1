/*
 * Passes argument lists to ParseSimOptions and checks both outcomes: an options value whose fields
 * hold what the flags said, or an empty result with the reason written to the caller's error
 * string. One group of checks covers which flags need or exclude each other, the others numeric
 * ranges, the ad settings and the overlay folder. Tables hold one parse per row, and an empty
 * expected message marks a row that must be accepted. No state passes between the tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/sim/SimOptions.h"

namespace gv::sim {
namespace {

TEST(SimOptionsTest, RunAndUiFlagsParseAndScriptsNeedOne) {
  std::string error;
  // The overlay flag is refused unless it names an existing folder, so a made-up path here would
  // fail the whole parse and hide what the other flags do.
  const std::string folder = std::filesystem::temp_directory_path().string();
  const auto options = ParseSimOptions(
      {"--run", "--bot", "--seconds", "120", "--script", "a.jsonl", "--trace", "t.jsonl", "--data-overlay", folder,
       "--audio-out", "run.wav"},
      error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->run);
  EXPECT_TRUE(options->bot);
  EXPECT_EQ(options->scriptPath, "a.jsonl");
  EXPECT_EQ(options->tracePath, "t.jsonl");
  EXPECT_EQ(options->dataOverlay, folder);
  EXPECT_EQ(options->audioOutPath, "run.wav");
  // Each of these flags was accepted above next to --run; alone there is no run for them to act
  // on. The last one, --script, also lacks its value.
  EXPECT_FALSE(ParseSimOptions({"--trace", "t.jsonl"}, error));
  EXPECT_FALSE(ParseSimOptions({"--audio-out", "run.wav"}, error));
  EXPECT_FALSE(ParseSimOptions({"--bot"}, error));
  EXPECT_FALSE(ParseSimOptions({"--script"}, error));
  // --ui meets the need for a run just as --run does, yet leaves the run field false, so code
  // reading the options has to look at both.
  const auto ui = ParseSimOptions({"--ui", "--bot", "--script", "a.jsonl", "--trace", "t.jsonl"}, error);
  ASSERT_TRUE(ui) << error;
  EXPECT_TRUE(ui->ui);
  EXPECT_FALSE(ui->run);
  EXPECT_FALSE(ParseSimOptions({"--ui", "--run"}, error));
  EXPECT_NE(error.find("choose one"), std::string::npos) << error;
}

TEST(SimOptionsTest, NumbersOutsideTheirRangeAreRefusedWithTheRangeNamed) {
  struct Case {
    // The refusals are matched as substrings, so a row may give the full sentence or just the
    // range.
    std::vector<std::string> args;
    const char* message;  // empty: accepted
  };
  // Both ends of a range belong to it: 10000000 seconds passes and 10000000.5 does not. The
  // refused seed 18446744073709551616 is 2^64, one past the largest unsigned 64-bit value. "nan"
  // needs its row because it compares false with both bounds, so a test for "below or above" alone
  // would let it through.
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
           Case{{"--ad-fill", "1.5"}, "--ad-fill needs a share of loads within 0 ... 1"},
           Case{{"--ad-fill", "half"}, "within 0 ... 1"},
           Case{{"--ad-fill", "0"}, ""},
           Case{{"--ad-delay", "61"}, "--ad-delay needs a number of seconds within 0 ... 60"},
           Case{{"--ad-delay", "2.5"}, ""},
       }) {
    std::string error;
    const auto options = ParseSimOptions(c.args, error);
    // One comparison covers both directions: a row with an empty message must parse, any other
    // must not. Printing args[1] means each row needs at least two arguments.
    EXPECT_EQ(options.has_value(), *c.message == '\0') << c.args[1] << ": " << error;
    if (!options) {
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
  }
}

// A recording is made of a run and replayed alone: --replay takes nothing that would feed or
// start a run of its own.
TEST(SimOptionsTest, RecordGoesWithARunAndReplayStandsAlone) {
  struct Case {
    std::vector<std::string> args;
    const char* message;  // empty: accepted
  };
  // --trace is accepted beside --replay without --run, although it is refused when given alone.
  // The last row puts --replay second, so the conflict must be found whichever flag comes first.
  // An empty --record path counts as a bad value, not as the flag being absent.
  for (const Case& c : {
           Case{{"--run", "--bot", "--record", "r.rec"}, ""},
           Case{{"--ui", "--record", "r.rec"}, ""},
           Case{{"--record", "r.rec"}, "go with a run"},
           Case{{"--run", "--record", ""}, "--record needs a file path"},
           Case{{"--replay", "r.rec", "--trace", "t.jsonl"}, ""},
           Case{{"--replay", "r.rec", "--run"}, "--replay plays the recording's own inputs"},
           Case{{"--replay", "r.rec", "--bot"}, "--replay plays the recording's own inputs"},
           Case{{"--script", "a.jsonl", "--replay", "r.rec"}, "--replay plays the recording's own inputs"},
       }) {
    std::string error;
    const auto options = ParseSimOptions(c.args, error);
    EXPECT_EQ(options.has_value(), *c.message == '\0') << c.args[0] << " " << c.args[1] << ": " << error;
    if (!options) {
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
  }
}

// A path that cannot serve is refused up front with its flag or file named, not run as if empty.
TEST(SimOptionsTest, TheAdFlagsSetUpTheHouseAdsOrNone) {
  std::string error;
  const auto defaults = ParseSimOptions({}, error);
  // houseAds is tested before it is read, since it can be empty, as --no-ads shows below.
  ASSERT_TRUE(defaults && defaults->ads.houseAds);
  EXPECT_EQ(defaults->ads.houseAds->fillRate, 1.0f);
  EXPECT_FALSE(defaults->ads.houseAds->failLoads);

  const auto set = ParseSimOptions({"--ad-fill", "0.25", "--ad-fail", "--ad-delay", "3"}, error);
  ASSERT_TRUE(set && set->ads.houseAds) << error;
  // 0.25 and 3 are exact in binary floating point, so plain equality is enough.
  EXPECT_EQ(set->ads.houseAds->fillRate, 0.25f);
  EXPECT_TRUE(set->ads.houseAds->failLoads);
  EXPECT_EQ(set->ads.houseAds->loadDelay, 3.0f);

  const auto none = ParseSimOptions({"--no-ads"}, error);
  ASSERT_TRUE(none) << error;
  EXPECT_FALSE(none->ads.houseAds);
  EXPECT_FALSE(ParseSimOptions({"--ad-delay"}, error));
  EXPECT_NE(error.find("--ad-delay needs a value"), std::string::npos) << error;
}

TEST(SimOptionsTest, AFileOrFolderThatCannotServeIsRefusedNamingIt) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  const std::string missing = folder + "/grindvale-no-such-overlay";
  const auto options = [](std::vector<std::string> args) {
    // The arguments are captured by copy because the returned check runs later, in the loop, after
    // the parameter is gone.
    return [args](std::string& e) { return ParseSimOptions(args, e).has_value(); };
  };
  struct Case {
    const char* what;
    std::function<bool(std::string&)> accepts;
    std::string message;
  };
  // /dev/null exists but is no folder, so the second row fails if the parser tests only for
  // existence.
  for (const Case& c : {
           Case{"overlay missing", options({"--data-overlay", missing}),
                "--data-overlay needs a folder, \"" + missing + "\""},
           Case{"overlay is a file", options({"--data-overlay", "/dev/null"}), "--data-overlay needs a folder"},
       }) {
    std::string error;
    EXPECT_FALSE(c.accepts(error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace gv::sim
