#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sim/SimRun.h"
#include "run/autoplay/AutoplayBot.h"
#include "run/control/GameplayController.h"
#include "tests/app/ShippedRunGame.h"
#include "tests/support/FailOnDevLogErrors.h"

namespace gv {
namespace {

/// A bot-ridden main run on the shipped course, as `grindvale-sim --run --bot` plays it.
nlohmann::ordered_json RideWithBot(uint64_t seed, double seconds) {
  const testing::FailOnDevLogErrors noErrors;
  GameAppConfig config;
  config.seed = seed;
  testing::ShippedRunGame game(std::move(config));
  if (game.run == nullptr) return {};
  Engine& engine = game.GetEngine();
  GameplayController& run = *game.run;
  AutoplayBot::Install(engine, run);
  sim::SimRun session(engine, run, nullptr, nullptr);
  return session.Play(seconds);
}

// The same ride twice gives the same summary: scripts/test.d/bot-run.sh compares two runs of the
// simulator, each in a fresh process as a player's game is.
TEST(AutoplayBotTest, RidesTheShippedCourseFarWithTricksOfItsOwn) {
  const nlohmann::ordered_json ride = RideWithBot(1, 60.0);
  ASSERT_FALSE(ride.empty());
  EXPECT_FALSE(ride["ended"].get<bool>()) << ride.dump();
  EXPECT_GT(ride["distance"].get<float>(), 1500.0f) << ride.dump();
  EXPECT_GT(ride["score"].get<int>(), 0);
  EXPECT_GT(ride["tricks"]["KickFlip"].get<int>(), 0) << ride.dump();
  EXPECT_GT(ride["tricks"]["Grab"].get<int>(), 0) << ride.dump();
  EXPECT_GT(ride["tricksBanked"].get<int>(), 0) << ride.dump();
}

TEST(AutoplayBotTest, InstallingTwiceKeepsOneBotAndADisabledBotLeavesTheRunAlone) {
  testing::ShippedRunGame game;
  ASSERT_NE(game.run, nullptr);
  Engine& engine = game.GetEngine();
  GameplayController& run = *game.run;
  AutoplayBot& bot = AutoplayBot::Install(engine, run);
  EXPECT_EQ(&AutoplayBot::Install(engine, run), &bot);

  bot.SetEnabled(false);
  run.StartGame();
  // Unridden, nothing steers the skater while it rolls down the start tile.
  float steered = 0.0f;
  for (int step = 0; step < 240; ++step) {
    engine.RunFixedFrames(1.0 / 60.0);
    steered = std::max(steered, std::fabs(run.player->SteeringAmount()));
  }
  EXPECT_EQ(steered, 0.0f);
  EXPECT_STREQ(bot.LastDecision().mode, "idle");

  bot.SetEnabled(true);
  engine.RunFixedFrames(0.5);
  EXPECT_STRNE(bot.LastDecision().mode, "idle");
}

}  // namespace
}  // namespace gv
