#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/SimProcess.h"

namespace gv {
namespace {

using nlohmann::json;

/// A leaderboard row's score as a number ("17,676" is 17676).
long long RowScore(const json& row) {
  std::string digits = row["score"].get<std::string>();
  digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
  return std::stoll(digits);
}

// The leaderboard flow's three runs, then home: the skater shop's snapshot button, a picture and
// back to the shop; the run tab's leaderboards button, which opens the statistics under the
// leaderboards' tab bar; and its combo tab, which shows the best combo each run end posted, the
// best first, not the high scores.
TEST(StatsSnapshotComboFlowTest, TheShopOpensTheSnapshotAndTheLeaderboardsShowTheStatisticsAndTheComboBoard) {
  const std::string sim = std::string("'") + GV_SIM_BINARY + "'";
  const json out = json::parse(
      testing::RunCommand(sim + " --ui --seconds 129 --seed 1 --script '" + GV_STATS_SNAPSHOT_COMBO_SCRIPT + "'"), nullptr,
      false);
  ASSERT_TRUE(out.is_object()) << "the simulator printed no JSON";
  const json& playthrough = out["playthrough"];
  ASSERT_EQ(playthrough["run"]["endedRuns"].size(), 3u);

  // The screens from the last run end's quit on, each as the branch that was open.
  std::vector<std::vector<std::string>> after;
  for (const json& screen : playthrough["screens"]) {
    if (screen["t"].get<double>() > 120.0) after.push_back(screen["open"].get<std::vector<std::string>>());
  }
  const std::vector<std::vector<std::string>> expected = {
      {"Root", "NavigationRoot", "RunTab"},
      {"Root", "NavigationRoot", "SkaterTab", "SkatersTab"},
      {"Root", "Snapshot"},
      {"Root", "NavigationRoot", "SkaterTab", "SkatersTab"},
      {"Root", "NavigationRoot", "RunTab"},
      {"Root", "NavigationRoot", "LeaderboardsTab", "PlayerStats"},
      {"Root", "NavigationRoot", "LeaderboardsTab", "Leaderboard"}};
  EXPECT_EQ(after, expected);

  const json& rows = playthrough["menus"]["leaderboard"];
  ASSERT_FALSE(rows.empty());
  const json& saved = playthrough["saved"];
  EXPECT_EQ(RowScore(rows[0]), saved["bestCombo"].get<long long>());
  EXPECT_NE(RowScore(rows[0]), saved["highScore"].get<long long>()) << "the combo board, not the scores";
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]["rank"], std::to_string(i + 1));
    EXPECT_EQ(rows[i]["trophy"], i < 3);
    EXPECT_EQ(rows[i]["own"], true);
    if (i > 0) {
      EXPECT_LT(RowScore(rows[i]), RowScore(rows[i - 1])) << "one entry for each new best, best first";
    }
  }
}

}  // namespace
}  // namespace gv
