#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/SimProcess.h"

namespace gv {
namespace {

using nlohmann::json;

// Three runs from a first launch, each ended by its crash (the second and third ridden a while by
// the bot, so each beats the one before), then home, the run tab's leaderboards button and the
// scores tab: the list shows the high score each run end posted, best first, the first three with
// trophies, all of them the player's own.
TEST(LeaderboardFlowTest, AfterThreeRunsTheLeaderboardShowsTheirHighScoresBestFirst) {
  const std::string sim = std::string("'") + GV_SIM_BINARY + "'";
  const json out = json::parse(testing::RunCommand(sim + " --ui --seconds 123 --seed 1 --script '" + GV_LEADERBOARD_SCRIPT + "'"), nullptr, false);
  ASSERT_TRUE(out.is_object()) << "the simulator printed no JSON";
  const json& playthrough = out["playthrough"];
  EXPECT_EQ(playthrough["menus"]["open"].back(), "Leaderboard");
  const json& runs = playthrough["run"]["endedRuns"];
  ASSERT_EQ(runs.size(), 3u);

  // Each run end posts the high score so far; the device's board keeps each new best once.
  std::vector<int> posted;
  int best = 0;
  for (const json& run : runs) {
    best = std::max(best, run["score"].get<int>());
    if (posted.empty() || posted.back() != best) posted.push_back(best);
  }
  ASSERT_EQ(posted.size(), 3u) << "the script's runs each beat the one before";
  const json& rows = playthrough["menus"]["leaderboard"];
  ASSERT_EQ(rows.size(), posted.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const int score = posted[posted.size() - 1 - i];
    const std::string digits = std::to_string(score);
    std::string grouped;
    for (size_t d = 0; d < digits.size(); ++d) {
      if (d > 0 && (digits.size() - d) % 3 == 0) grouped += ',';
      grouped += digits[d];
    }
    EXPECT_EQ(rows[i]["rank"], std::to_string(i + 1));
    EXPECT_EQ(rows[i]["trophy"], true);
    EXPECT_EQ(rows[i]["score"], grouped);
    EXPECT_EQ(rows[i]["own"], true);
    EXPECT_EQ(rows[i]["name"], rows[0]["name"]) << "one local player";
  }
  EXPECT_EQ(playthrough["saved"]["highScore"], posted.back());
}

}  // namespace
}  // namespace gv
