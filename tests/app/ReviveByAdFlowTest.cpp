#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/SimProcess.h"

namespace gv {
namespace {

using nlohmann::json;

// The shipped revive-by-ad script: the first run ends, the second one's final crash is revived by
// watching the house ad to its end and closing it, and the run goes on for free.
TEST(ReviveByAdFlowTest, WatchingTheRewardedAdToItsEndRevivesTheRunThroughTheCountdown) {
  const std::string sim = std::string("'") + GV_SIM_BINARY + "'";
  const json out = json::parse(testing::RunCommand(sim + " --ui --seconds 387 --seed 1 --script '" +
                                                   GV_REVIVE_BY_AD_SCRIPT + "'"),
                               nullptr, false);
  ASSERT_TRUE(out.is_object());
  const json& screens = out["playthrough"]["screens"];

  // The screens from the second run's revive offer on, each with the coins saved then.
  std::vector<std::string> after;
  std::vector<int> coins;
  int revives = 0;
  for (const json& change : screens) {
    const std::string screen = change["open"].back();
    revives += screen == "GameplayRevive" ? 1 : 0;
    if (revives < 2) continue;
    after.push_back(screen);
    coins.push_back(change["coins"]);
  }
  EXPECT_EQ(after, (std::vector<std::string>{"GameplayRevive", "HouseAd", "GameplayCountdown", "GameplayHUD"}));
  ASSERT_FALSE(coins.empty());
  EXPECT_EQ(coins.back(), coins.front()) << "a revive by an ad costs no coins";

  const json& run = out["playthrough"]["run"];
  EXPECT_EQ(run["ended"], 1) << "the revived run is still on";
  EXPECT_TRUE(run["running"].get<bool>());
}

}  // namespace
}  // namespace gv
