#include <gtest/gtest.h>

#include <functional>

#include "app/common/GameApp.h"
#include "app/common/RunCounter.h"
#include "app/common/SceneDriver.h"
#include "run/control/GameplayController.h"
#include "tests/support/FailOnDevLogErrors.h"

namespace gv {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A run is counted once from its start to its end, whatever happens in between (pauses, crashes
// the skater gets up from), and a restart ends one run and starts the next within one frame.
TEST(RunCounterTest, CountsEachRunOnceFromItsStartToItsEnd) {
  const testing::FailOnDevLogErrors noErrors;
  GameAppConfig config;
  config.overlayRoot = GV_RUN_TEST_DATA;
  GameApp app(std::move(config));
  Engine& engine = app.GetEngine();
  app.LoadScene();
  ASSERT_NE(app.SetUpRuns(), nullptr);
  engine.GetScene().CreateNode("SceneDriver").AddComponent<SceneDriver>();
  GameplayController& run = *GameplayController::Shared();
  const RunCounter& runs = app.Runs();
  const auto play = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.RunFrame(kFrame);
  };

  struct Step {
    const char* what;
    std::function<void()> act;
    double seconds;
    int started, ended;
    bool on;
  };
  const Step steps[] = {
      {"before the start", [] {}, 1.0, 0, 0, false},
      {"started", [&] { run.StartGame(); }, 1.0, 1, 0, true},
      {"paused", [&] { run.PauseGame(); }, 1.0, 1, 0, true},
      {"resumed", [&] { run.ResumeGame(); }, 1.0, 1, 0, true},
      {"restarted", [&] { run.RestartGame(); }, 1.0, 2, 1, true},
      {"final crash, offer counting", [&] { run.player->Lose(Player::kLoseCrash); }, 2.0, 2, 1, true},
      {"offer ran out", [] {}, 4.0, 2, 2, false},
      {"reset after the end", [&] { run.ResetGame(); }, 1.0, 2, 2, false},
      {"started again", [&] { run.StartGame(); }, 1.0, 3, 2, true},
      {"quit from a pause", [&] {
         run.PauseGame();
         run.ResetGame();
       }, 1.0, 3, 3, false},
  };
  for (const Step& step : steps) {
    step.act();
    play(step.seconds);
    EXPECT_EQ(runs.Started(), step.started) << step.what;
    EXPECT_EQ(runs.Ended(), step.ended) << step.what;
    EXPECT_EQ(runs.IsRunOn(), step.on) << step.what;
  }
  // The quit run is told as it was before the reset cleared the skater; the others as they ended.
  ASSERT_EQ(runs.EndedRuns().size(), 3u);
  EXPECT_FALSE(runs.EndedRuns()[1].quit);
  EXPECT_TRUE(runs.EndedRuns()[2].quit);
  EXPECT_GT(runs.EndedRuns()[2].distance, 0.0f) << "a quit run keeps what it rode";
}

}  // namespace
}  // namespace gv
