#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/common/GameApp.h"
#include "app/common/SceneDriver.h"
#include "app/sim/SimRun.h"
#include "core/scene/Scene.h"
#include "run/autoplay/AutoplayBot.h"
#include "run/control/GameplayController.h"

namespace gv {
namespace {

/// A bot-ridden main run on the shipped course, as `grindvale-sim --run --bot` plays it.
nlohmann::ordered_json RideWithBot(uint64_t seed, double seconds) {
  GameAppConfig config;
  config.seed = seed;
  GameApp app(std::move(config));
  app.LoadScene();
  if (app.SetUpRuns() == nullptr) return {};
  Engine& engine = app.GetEngine();
  engine.GetScene().CreateNode("SceneDriver").AddComponent<SceneDriver>();
  GameplayController& run = *GameplayController::Shared();
  AutoplayBot::Install(engine, run);
  sim::SimRun session(engine, run, nullptr, nullptr);
  return session.Play(seconds);
}

TEST(AutoplayBotTest, RidesTheShippedCourseTheSameWayEveryTime) {
  const nlohmann::ordered_json first = RideWithBot(1, 60.0);
  const nlohmann::ordered_json second = RideWithBot(1, 60.0);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.dump(), second.dump());

  EXPECT_FALSE(first["ended"].get<bool>()) << first.dump();
  EXPECT_GT(first["distance"].get<float>(), 1500.0f) << first.dump();
  EXPECT_GT(first["score"].get<int>(), 0);
  EXPECT_GT(first["tricks"]["KickFlip"].get<int>(), 0) << first.dump();
  EXPECT_GT(first["tricks"]["Grab"].get<int>() + first["tricksBanked"].get<int>(), 0) << first.dump();
}

TEST(AutoplayBotTest, InstallingTwiceKeepsOneBotAndADisabledBotLeavesTheRunAlone) {
  GameApp app(GameAppConfig{});
  app.LoadScene();
  ASSERT_NE(app.SetUpRuns(), nullptr);
  Engine& engine = app.GetEngine();
  engine.GetScene().CreateNode("SceneDriver").AddComponent<SceneDriver>();
  GameplayController& run = *GameplayController::Shared();
  AutoplayBot& bot = AutoplayBot::Install(engine, run);
  EXPECT_EQ(&AutoplayBot::Install(engine, run), &bot);

  bot.SetEnabled(false);
  run.StartGame();
  engine.RunFixedFrames(20.0);
  // Unridden, the skater rolls straight down the middle into whatever stands there.
  EXPECT_EQ(run.player->Position().x, 0.0f);
  EXPECT_STREQ(bot.LastDecision().mode, "idle");
}

}  // namespace
}  // namespace gv
