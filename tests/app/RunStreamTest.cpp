#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/common/GameApp.h"
#include "app/common/SceneDriver.h"
#include "app/sim/RunTrace.h"
#include "app/sim/SimRun.h"
#include "core/random/Random.h"
#include "core/scene/Scene.h"
#include "persistence/GameData.h"
#include "run/autoplay/AutoplayBot.h"
#include "run/control/GameplayController.h"
#include "tests/app/SimProcess.h"

namespace gv {
namespace {

struct TracedRide {
  std::string trace;
  std::string missions;  ///< the missions the start-up drew, as saved
};

/// The shipped course ridden by the bot for `seconds` on seed 3, after the menus' stream has
/// given `menuDraws` numbers before the start-up (so the missions it draws differ).
TracedRide RideAfterMenuDraws(int menuDraws, double seconds) {
  const std::string path = ::testing::TempDir() + "run-stream-" + std::to_string(::getpid()) + ".trace";
  TracedRide ride;
  {
    GameAppConfig config;
    config.seed = 3;
    config.dressCourse = false;
    GameApp app(std::move(config));
    Engine& engine = app.GetEngine();
    for (int i = 0; i < menuDraws; ++i) Random::Progression().Range(1000);
    app.LoadScene();
    EXPECT_NE(app.SetUpRuns(), nullptr);
    GameplayController* run = GameplayController::Shared();
    if (run == nullptr) return ride;
    ride.missions = GameData::Shared()->MissionsData.GetSavableString();
    engine.GetScene().CreateNode("SceneDriver").AddComponent<SceneDriver>();
    AutoplayBot::Install(engine, *run);
    sim::RunTrace trace;
    std::string error;
    EXPECT_TRUE(trace.Open(path, error)) << error;
    sim::SimRun(engine, *run, nullptr, &trace).Play(seconds);
    EXPECT_TRUE(trace.Close(error)) << error;
  }
  ride.trace = testing::ReadFile(path);
  std::filesystem::remove(path);
  return ride;
}

// The missions and the daily challenge draw from the menus' stream: whatever they drew, and
// whatever missions are stored, the run on the same seed rides the same, step for step.
TEST(RunStreamTest, TheRunRidesTheSameWhateverTheMenusDrewAndTheMissionsStored) {
  const TracedRide plain = RideAfterMenuDraws(0, 30.0);
  const TracedRide shifted = RideAfterMenuDraws(7, 30.0);
  ASSERT_NE(plain.missions, shifted.missions) << "the draws before the start-up left the missions as they were";
  ASSERT_FALSE(plain.trace.empty());
  EXPECT_TRUE(plain.trace == shifted.trace) << "the menus' draws moved the run";
}

}  // namespace
}  // namespace gv
