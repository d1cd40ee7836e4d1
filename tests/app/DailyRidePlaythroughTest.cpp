#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/SimProcess.h"

namespace gv {
namespace {

using nlohmann::json;

// A first launch rides the daily ride from the run tab's daily button (the bot rides it a while,
// then it crashes), quits home and opens the day's board: the board holds the ride's score as the
// player's own, the ride's coins are paid, and the all-time high score is untouched.
TEST(DailyRidePlaythroughTest, TheDailyRidePostsToTheDaysBoardAndLeavesTheHighScoreAlone) {
  const std::string sim = std::string("'") + GV_SIM_BINARY + "'";
  const json out = json::parse(
      testing::RunCommand(sim + " --ui --seconds 60 --seed 1 --script '" + GV_DAILY_RIDE_SCRIPT + "'"), nullptr, false);
  ASSERT_TRUE(out.is_object()) << "the simulator printed no JSON";
  const json& playthrough = out["playthrough"];
  EXPECT_EQ(playthrough["menus"]["open"].back(), "Leaderboard");
  const json& runs = playthrough["run"]["endedRuns"];
  ASSERT_EQ(runs.size(), 1u);
  const int score = runs[0]["score"].get<int>();
  ASSERT_GT(score, 0);

  const json& rows = playthrough["menus"]["leaderboard"];
  ASSERT_EQ(rows.size(), 1u);
  const std::string digits = std::to_string(score);
  std::string grouped;
  for (size_t d = 0; d < digits.size(); ++d) {
    if (d > 0 && (digits.size() - d) % 3 == 0) grouped += ',';
    grouped += digits[d];
  }
  EXPECT_EQ(rows[0]["score"], grouped);
  EXPECT_EQ(rows[0]["own"], true);
  EXPECT_EQ(playthrough["saved"]["highScore"], 0);
  EXPECT_EQ(playthrough["saved"]["gamesPlayed"], 1);
  EXPECT_GE(playthrough["saved"]["coins"].get<int>(), runs[0]["coins"].get<int>());
}

}  // namespace
}  // namespace gv
