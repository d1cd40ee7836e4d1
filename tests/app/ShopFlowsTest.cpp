#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "run/tuning/MissionsDataModule.h"
#include "run/tuning/UpgradesDataModule.h"
#include "tests/app/SimProcess.h"

namespace gv {
namespace {

using nlohmann::json;
using testing::Quoted;

/// One scripted flow through the screens, as the simulator's --ui plays it on a returning
/// player's store given the game data values of a data string: its playthrough report and the
/// game data it saved.
struct Flow {
  json playthrough;
  std::map<std::string, std::string> saved;

  /// The saved coin balance when each screen named opened, in order.
  std::vector<int> CoinsWhenOpened(const std::string& screen) const {
    std::vector<int> coins;
    for (const json& change : playthrough["screens"]) {
      if (change["open"].back() == screen) coins.push_back(change["coins"].get<int>());
    }
    return coins;
  }
  const json& RunSkater() const { return playthrough["run"]["skater"]; }
};

Flow Play(const std::string& name, const std::string& gameData, const std::string& script, double seconds) {
  const std::string dir = testing::ScratchDir("shop-flow-" + name);
  const std::string store = Quoted(dir + "/store.db");
  const std::string sim = Quoted(GV_SIM_BINARY);
  testing::SeedReturningStore(sim, store, gameData);
  Flow flow;
  const json out = json::parse(testing::RunCommand(sim + " --ui --seed 1 --seconds " + std::to_string(seconds) +
                                                " --script " + Quoted(std::string(GV_SIM_SCRIPTS) + "/" + script) +
                                                " --store " + store),
                               nullptr, false);
  if (out.is_object()) flow.playthrough = out["playthrough"];
  flow.saved = testing::DataStringValues(testing::RunCommand(sim + " --store " + store + " --print-data-string game"));
  std::filesystem::remove_all(dir);
  return flow;
}

// The skater shop takes exactly the price or nothing: with the price the skater is owned,
// selected and ridden by the next run, the balance 0; one coin short, the notice opens and the
// store and the run stay as they were.
TEST(ShopFlowsTest, BuyingASkaterTakesExactlyItsPriceOrOpensTheNoticeAndChangesNothing) {
  const struct {
    const char* name;
    int coins;
    const char* script;
    bool notice;  ///< the not-enough-coins notice opened
    const char* coinsAfter;
    const char* owned;
    const char* selected;
    const char* ridden;
  } cases[] = {
      {"buy", 15000, "shop-buy-bear.jsonl", false, "0", "0|1|1|1", "1", "Bear"},
      {"short", 14999, "shop-short-of-coins.jsonl", true, "14999", "0|1", "0", "Default"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Flow flow = Play(c.name, "Coins:" + std::to_string(c.coins) + ":", c.script, 12);
    ASSERT_TRUE(flow.playthrough.is_object()) << "the simulator printed no JSON";
    EXPECT_EQ(flow.CoinsWhenOpened("NotEnoughCoins").size(), c.notice ? 1u : 0u);
    EXPECT_EQ(flow.saved.at("Coins"), c.coinsAfter);
    EXPECT_EQ(flow.saved.at("CharacterPurchaseStates"), c.owned);
    EXPECT_EQ(flow.saved.at("SelectedCharacter"), c.selected);
    EXPECT_EQ(std::to_string(flow.CoinsWhenOpened("RunTab").back()), c.coinsAfter)
        << "the coin display came home with the balance";
    EXPECT_EQ(flow.RunSkater()["character"], c.ridden);
  }
}

// The gift board is taken for nothing: owned, selected, thanked for with the free-offer popup,
// and under the skater in the next run.
TEST(ShopFlowsTest, TheGiftBoardIsTakenForFreeAndRiddenInTheNextRun) {
  const Flow flow = Play("gift", "Coins:700:", "shop-free-board.jsonl", 11);
  ASSERT_TRUE(flow.playthrough.is_object()) << "the simulator printed no JSON";
  EXPECT_EQ(flow.CoinsWhenOpened("FreeOfferPopup"), std::vector<int>{700});
  EXPECT_EQ(flow.saved.at("Coins"), "700");
  EXPECT_EQ(flow.saved.at("BoardPurchaseStates"), "0|1|23|1");
  EXPECT_EQ(flow.saved.at("SelectedBoard"), "23");
  EXPECT_EQ(flow.RunSkater()["board"], "B24");
}

// The next-colour button saves the colour wrapped around the swatches, and the next run's
// skater wears it: two starting colours give two different paints in the run.
TEST(ShopFlowsTest, AColourChosenInTheShopIsWornInTheNextRun) {
  const Flow fromLast = Play("colour-from-3", "Character_Variation:3:", "shop-next-colour.jsonl", 9);
  const Flow fromOther = Play("colour-from-2", "Character_Variation:2:", "shop-next-colour.jsonl", 9);
  ASSERT_TRUE(fromLast.playthrough.is_object() && fromOther.playthrough.is_object());
  EXPECT_EQ(fromLast.saved.at("Character_Variation"), "0") << "the last of four swatches wraps to the first";
  EXPECT_EQ(fromOther.saved.at("Character_Variation"), "3");
  EXPECT_EQ(fromLast.RunSkater()["character"], "Default");
  ASSERT_TRUE(fromLast.RunSkater()["paint"].contains("shirt"));
  EXPECT_NE(fromLast.RunSkater()["paint"], fromOther.RunSkater()["paint"]);
}

// A completed coins mission is paid once by the popup's cash-in; the popup opened a second time
// has nothing left to pay. The cashed kind moves up a level and its slot gets another kind.
TEST(ShopFlowsTest, TheObjectivesPopupCashesACompletedMissionInOnce) {
  const Flow flow = Play("cash-in", "Coins:100:MissionsData:0[14|2|50|50[1[11|2|1|0[2[12|2|5000|0:",
                         "objectives-cash-in.jsonl", 19);
  ASSERT_TRUE(flow.playthrough.is_object()) << "the simulator printed no JSON";
  EXPECT_EQ(flow.CoinsWhenOpened("ObjectivesPopup"), (std::vector<int>{100, 300}));
  EXPECT_EQ(flow.saved.at("Coins"), "300");
  EXPECT_EQ(flow.saved.at("MissionTypeLevels"), "14|1");
  const std::string& missions = flow.saved.at("MissionsData");
  EXPECT_EQ(missions.find("0[14|"), std::string::npos) << missions;
  EXPECT_NE(missions.find("1[11|2|1|0[2[12|2|5000|0"), std::string::npos) << "the open missions stay: " << missions;
}

// Skipping an open mission replaces it for nothing (its kind still levels up); a completed daily
// challenge pays its reward once and is marked claimed, so opening the tab again pays nothing.
TEST(ShopFlowsTest, SkippingAMissionCostsNothingAndTheDailyChallengeIsClaimedOnce) {
  // The challenge the first launch started, completed.
  const std::string complete = "DailyChallengeTarget:10:DailyChallengeProgress:10:DailyChallengeWasAwarded:0:";
  const Flow flow = Play("skip-claim", "Coins:100:MissionsData:0[14|2|50|0[1[11|2|1|0[2[12|2|5000|0:" + complete,
                         "objectives-skip-and-claim.jsonl", 11);
  ASSERT_TRUE(flow.playthrough.is_object()) << "the simulator printed no JSON";
  EXPECT_EQ(flow.CoinsWhenOpened("SkipMission"), std::vector<int>{100});
  const int reward = MissionsDataModule{}.dailyChallengeReward;
  EXPECT_EQ(flow.saved.at("Coins"), std::to_string(100 + reward));
  EXPECT_EQ(flow.saved.at("DailyChallengeWasAwarded"), "1");
  EXPECT_EQ(flow.saved.at("MissionTypeLevels"), "11|1");
  const std::string& missions = flow.saved.at("MissionsData");
  EXPECT_EQ(missions.find("1[11|"), std::string::npos) << missions;
  EXPECT_NE(missions.find("0[14|2|50|0"), std::string::npos) << missions;
}

// Every powerup bought up to its maximum: the coins are spent to the last, the buy buttons go,
// and each powerup the next run starts lasts its top level's time.
TEST(ShopFlowsTest, PowerupsBoughtToTheirMaximumLastLongerInTheNextRun) {
  const UpgradesDataModule& tables = UpgradesDataModule::Defaults();
  int allLevels = 0;
  for (int price : tables.prices) allLevels += price;
  const Flow flow = Play("upgrades", "Coins:" + std::to_string(5 * allLevels) + ":",
                         "upgrades-to-maximum.jsonl", 152);
  ASSERT_TRUE(flow.playthrough.is_object()) << "the simulator printed no JSON";
  EXPECT_EQ(flow.saved.at("Coins"), "0");
  const std::string maximum = std::to_string(tables.prices.size());
  for (const char* level : {"UpgradeSuperJump", "UpgradeCoinMagnet", "UpgradeScoreMultiplier", "UpgradeShield",
                            "UpgradeEnergyBoost"}) {
    EXPECT_EQ(flow.saved.at(level), maximum) << level;
  }
  const json& runs = flow.playthrough["run"]["endedRuns"];
  ASSERT_EQ(runs.size(), 1u);
  const json& longest = runs[0]["longestPowerups"];
  ASSERT_FALSE(longest.empty()) << "the bot's run picked up no powerup";
  const std::map<std::string, const std::vector<float>*> durations = {
      {"superJump", &tables.superOllieDurations}, {"coinMagnet", &tables.coinMagnetDurations},
      {"scoreMultiplier", &tables.scoreMultiplierDurations}, {"shield", &tables.shieldDurations},
      {"energyBoost", &tables.energyBoostDurations}};
  for (const auto& [name, seconds] : longest.items()) {
    const std::vector<float>& table = *durations.at(name);
    // Longer than the level below the top could last, and no longer than the top level.
    EXPECT_GT(seconds.get<float>(), table[table.size() - 2]) << name;
    EXPECT_LE(seconds.get<float>(), table.back()) << name;
  }
}

}  // namespace
}  // namespace gv
