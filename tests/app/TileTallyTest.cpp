#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/TileTally.h"
#include "course/streaming/EnvironmentController.h"
#include "course/tiles/EnvironmentTile.h"
#include "run/autoplay/AutoplayBot.h"
#include "run/control/GameplayController.h"
#include "tests/app/ShippedRunGame.h"
#include "tests/support/FailOnDevLogErrors.h"

namespace gv {
namespace {

std::vector<std::string> Listed(const sim::TileTally& tally) {
  return tally.Summary()["tiles"].get<std::vector<std::string>>();
}

// The tally lists the course's own choices: the start tile is not one, and neither are the revive
// tile and the fresh copies a revive lays of the tiles it rebuilds; the tiles laid after that are.
TEST(TileTallyTest, ListsTheTilesTheCourseChoseAndNotTheTilesARebuildLaysAgain) {
  const testing::FailOnDevLogErrors noErrors;
  testing::ShippedRunGame game;
  ASSERT_NE(game.run, nullptr);
  Engine& engine = game.GetEngine();
  GameplayController& run = *game.run;
  AutoplayBot::Install(engine, run);  // keeps the skater riding on
  EnvironmentController& course = *run.Course();
  sim::TileTally tally(&course, run.player.Get());
  run.StartGame();
  auto step = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      engine.RunFixedFrames(1.0 / 60.0);
      tally.AfterStep();
    }
  };
  step(120);

  const std::vector<std::string> chosen = Listed(tally);
  ASSERT_EQ(chosen.size() + 1, course.activeTiles.size()) << "every tile but the start tile";
  for (size_t i = 0; i < chosen.size(); ++i) {
    EXPECT_EQ(chosen[i], sim::TileTally::NameOf(*course.activeTiles[i + 1].Get()));
    EXPECT_NE(chosen[i].find(":Block_"), std::string::npos) << chosen[i] << " names its obstacle block";
  }

  course.ReviveSetup();
  tally.AfterStep();
  EXPECT_EQ(Listed(tally), chosen) << "the rebuild laid nothing the course chose";
  step(1200);
  EXPECT_GT(Listed(tally).size(), chosen.size()) << "the course chooses again after the rebuild";
}

}  // namespace
}  // namespace gv
