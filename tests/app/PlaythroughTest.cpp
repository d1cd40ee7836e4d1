#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/backends/SqlitePreferences.h"
#include "core/engine/Engine.h"
#include "persistence/GameData.h"
#include "tests/app/SimProcess.h"

namespace gv {
namespace {

using nlohmann::json;

/// What one playthrough of the shipped script left behind: the simulator's JSON (without its wall
/// time), its trace, and the store it saved to, as a data string and as its values.
struct Playthrough {
  json out;
  std::string trace;
  std::string gameData;
  int coins = 0;
  int highScore = 0;
  int gamesPlayed = 0;
  int totalScore = 0;
  int tricksPerformed = 0;
  std::string missions;
  int timeStamp = 0;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The game played headless through its screens by the simulator and the script, on a fresh store.
Playthrough Play(const std::string& name) {
  // The process id keeps two checkouts testing at once on one machine out of each other's store.
  const std::string dir = ::testing::TempDir() + "playthrough-" + name + "-" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string store = dir + "/store.db";
  const std::string sim = std::string("'") + GV_SIM_BINARY + "'";
  Playthrough played;
  const std::string printed = testing::RunCommand(sim + " --ui --seconds 409 --seed 4 --script '" + GV_PLAYTHROUGH_SCRIPT +
                                  "' --store '" + store + "' --trace '" + dir + "/trace.jsonl'");
  played.out = json::parse(printed, nullptr, false);
  if (played.out.is_object()) played.out.erase("wallSeconds");
  played.trace = ReadFile(dir + "/trace.jsonl");
  played.gameData = testing::RunCommand(sim + " --store '" + store + "' --print-data-string game");
  {
    EngineConfig config;
    config.preferences = std::make_unique<SqlitePreferences>(store);
    Engine engine(std::move(config));
    const GameData& data = *GameData::Shared();
    played.coins = data.CoinAmount.Value();
    played.highScore = data.HighScore.Value();
    played.gamesPlayed = data.GamesPlayed.Value();
    played.totalScore = data.StatTotalScore.Value();
    played.tricksPerformed = data.StatTricksPerformed.Value();
    played.missions = data.MissionsData.GetSavableString();
    played.timeStamp = data.timeStamp.Value();
  }
  std::filesystem::remove_all(dir);
  return played;
}

/// The lowest open screen of each change of the open branch.
std::vector<std::string> ScreensVisited(const json& playthrough) {
  std::vector<std::string> visited;
  for (const json& change : playthrough["screens"]) visited.push_back(change["open"].back().get<std::string>());
  return visited;
}

/// The change of the open branch at which the named screen opened for the n-th time (from 1).
json Opened(const json& playthrough, const std::string& screen, int nth = 1) {
  for (const json& change : playthrough["screens"]) {
    if (change["open"].back() == screen && --nth == 0) return change;
  }
  ADD_FAILURE() << screen << " did not open that often";
  return {{"t", -1.0}, {"coins", -1}};
}

// The whole loop by touch, as a player plays it from a fresh install: consent, the tutorial
// skipped at its first step, the run tab's play, a run steered, jumped, flipped, grabbed and held
// in a manual (then ridden long by the bot to bank enough coins), its final crash and the offer
// running out, the run end and its mission rewards, a restart, a crash revived with coins, a crash
// whose offer runs out, the run end with the rating prompt (not now), a restart and a quit home
// from the pause screen, and the run tab's play. Every coin, statistic and mission step is saved,
// and the same script gives the same game twice.
TEST(PlaythroughTest, TheWholeLoopThroughTheScreensSettlesAndSavesEveryRunTheSameWayTwice) {
  const Playthrough first = Play("first");
  ASSERT_TRUE(first.out.is_object()) << "the simulator printed no JSON";
  const json& playthrough = first.out["playthrough"];

  const std::vector<std::string> expected = {
      "Preload", "Splash", "Loading", "VerifyAnalytics", "TutorialStart", "RunTab",
      "GameplayHUD", "GameplayRevive", "GameEnd", "ObjectivesPopup", "GameEnd",                // run 1
      "GameplayHUD", "GameplayRevive", "GameplayCountdown", "GameplayHUD", "GameplayRevive",   // run 2
      "Review", "GameEnd", "GameplayHUD", "Pause", "RunTab",                                  // run 3
      "GameplayHUD"};                                                                          // run 4
  EXPECT_EQ(ScreensVisited(playthrough), expected);

  const json& runs = playthrough["run"];
  EXPECT_EQ(runs["started"], 4) << "the run tab's play starts one more";
  ASSERT_EQ(runs["endedRuns"].size(), 3u);
  const json& run1 = runs["endedRuns"][0];
  const json& run2 = runs["endedRuns"][1];
  EXPECT_FALSE(run1["quit"].get<bool>());
  EXPECT_FALSE(run2["quit"].get<bool>());
  EXPECT_TRUE(runs["endedRuns"][2]["quit"].get<bool>()) << "run 3 is quit from the pause screen";

  // Run 1 banks its coins at its end, and the objectives popup pays the completed missions on top.
  const int revivePrice = json::parse(ReadFile(std::string(GV_DATA_DIR) + "/tuning/products.json"))["revivePrice"];
  const int banked1 = Opened(playthrough, "GameEnd", 1)["coins"].get<int>();
  EXPECT_EQ(banked1, run1["coins"].get<int>());
  ASSERT_GE(banked1, revivePrice) << "run 1 banks enough for a revive";
  const int afterRewards = Opened(playthrough, "GameEnd", 2)["coins"].get<int>();
  EXPECT_GT(afterRewards, banked1) << "the missions run 1 completed paid their rewards";
  // Run 2's revive is paid from the saved coins; its end banks its coins; a quit run banks none.
  EXPECT_EQ(Opened(playthrough, "GameplayCountdown")["coins"].get<int>(), afterRewards - revivePrice);
  EXPECT_EQ(first.coins, afterRewards - revivePrice + run2["coins"].get<int>());

  EXPECT_EQ(first.highScore, std::max(run1["score"].get<int>(), run2["score"].get<int>()));
  EXPECT_EQ(first.totalScore, run1["score"].get<int>() + run2["score"].get<int>());
  EXPECT_EQ(first.gamesPlayed, 2) << "two runs reached the run end";
  EXPECT_GT(first.tricksPerformed, 0);
  EXPECT_NE(first.missions.find('['), std::string::npos) << "the missions' state is saved: " << first.missions;
  // The quit home saved last: the stamp had counted every second of game time up to then.
  EXPECT_GE(first.timeStamp, Opened(playthrough, "RunTab", 2)["t"].get<double>())
      << "the data's time stamp grew with the game's time";

  // The gestures of run 1 reached the skater through the HUD: a steer, a flip in the air, a
  // manual and a grab, before the bot took over.
  bool steered = false, flipped = false, manual = false, grab = false;
  std::istringstream lines(first.trace);
  for (std::string line; std::getline(lines, line);) {
    const json step = json::parse(line);
    if (step["t"].get<double>() > 10.0) break;
    steered |= std::abs(step["position"][0].get<double>()) > 1.0;
    flipped |= !step["grounded"].get<bool>() && step["combo"].get<int>() >= 2;
    manual |= step["manual"].get<bool>();
    grab |= step["grab"].get<bool>();
  }
  EXPECT_TRUE(steered && flipped && manual && grab)
      << "steered " << steered << " flipped " << flipped << " manual " << manual << " grab " << grab;

  const Playthrough second = Play("second");
  EXPECT_EQ(second.out, first.out);
  EXPECT_EQ(second.trace, first.trace);
  EXPECT_EQ(second.gameData, first.gameData);
}

}  // namespace
}  // namespace gv
