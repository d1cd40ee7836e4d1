#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/SimProcess.h"

namespace gv {
namespace {

using nlohmann::json;

// The shipped leaderboard script plays three runs through the screens (the last one laid by the
// second run end's restart, after two runs crashed and their revive offers ran out). Its
// recording, replayed headless, rides to the score, distance and coins the run-end screen
// settled; the same file cut short is refused with the reason and a non-zero status.
TEST(ReplayFlowTest, TheLastRunThroughTheScreensReplaysToWhatItsRunEndSettled) {
  const std::string sim = testing::Quoted(GV_SIM_BINARY);
  const std::string dir = testing::ScratchDir("replay-flow");
  const std::string recording = dir + "/last.rec";
  const json played = json::parse(testing::RunCommand(sim + " --ui --seconds 123 --seed 1 --script " +
                                                      testing::Quoted(GV_LEADERBOARD_SCRIPT) + " --record " +
                                                      testing::Quoted(recording)),
                                  nullptr, false);
  ASSERT_TRUE(played.is_object()) << "the simulator printed no JSON";
  const json& runs = played["playthrough"]["run"]["endedRuns"];
  ASSERT_EQ(runs.size(), 3u);

  const json replayed = json::parse(testing::RunCommand(sim + " --replay " + testing::Quoted(recording)), nullptr, false);
  ASSERT_TRUE(replayed.is_object()) << "the replay printed no JSON";
  const json& summary = replayed["summary"];
  EXPECT_TRUE(summary["ended"].get<bool>());
  EXPECT_EQ(summary["score"], runs.back()["score"]);
  EXPECT_EQ(summary["distance"], runs.back()["distance"]);
  EXPECT_EQ(summary["coins"], runs.back()["coins"]);

  const std::string bytes = testing::ReadFile(recording);
  ASSERT_GT(bytes.size(), 10u);
  std::ofstream(dir + "/cut.rec", std::ios::binary) << bytes.substr(0, bytes.size() - 10);
  const std::string refused = testing::RunCommand(sim + " --replay " + testing::Quoted(dir + "/cut.rec") +
                                                  " 2>&1 >/dev/null; echo \"status $?\"");
  EXPECT_NE(refused.find("checksum"), std::string::npos) << refused;
  EXPECT_NE(refused.find("status 2"), std::string::npos) << refused;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gv
