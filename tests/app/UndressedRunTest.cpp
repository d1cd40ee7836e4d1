#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/common/GameApp.h"
#include "app/common/SceneDriver.h"
#include "app/sim/RunTrace.h"
#include "app/sim/SimRun.h"
#include "core/scene/Scene.h"
#include "run/autoplay/AutoplayBot.h"
#include "run/control/GameplayController.h"

namespace gv {
namespace {

struct RiddenRun {
  std::string trace;
  std::string summary;
  size_t componentsAtStart = 0;
};

/// The shipped main scene ridden by the bot for `seconds`, as the simulator plays it, with the
/// course dressed (as the window does) or not (as the simulator does).
RiddenRun Ride(bool dressCourse, uint64_t seed, double seconds) {
  const std::string path = ::testing::TempDir() + "undressed-run-" + std::to_string(::getpid()) + "-" + std::to_string(dressCourse) + ".trace";
  RiddenRun ridden;
  {
    GameAppConfig config;
    config.seed = seed;
    config.dressCourse = dressCourse;
    GameApp app(std::move(config));
    Engine& engine = app.GetEngine();
    app.LoadScene();
    EXPECT_NE(app.SetUpRuns(), nullptr);
    GameplayController* run = GameplayController::Shared();
    EXPECT_NE(run, nullptr);
    if (run == nullptr) return ridden;
    ridden.componentsAtStart = engine.GetScene().ComponentCount();
    engine.GetScene().CreateNode("SceneDriver").AddComponent<SceneDriver>();
    AutoplayBot::Install(engine, *run);
    sim::RunTrace trace;
    std::string error;
    EXPECT_TRUE(trace.Open(path, error)) << error;
    sim::SimRun ride(engine, *run, nullptr, &trace);
    ridden.summary = ride.Play(seconds).dump();
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  ridden.trace = text.str();
  std::filesystem::remove(path);
  return ridden;
}

// Dressing only adds drawers; a run that skips it must ride exactly as the window's does, step
// for step, tiles, rivals, rag dolls and all.
TEST(UndressedRunTest, TheSameSeedRidesTheSameWhetherTheCourseIsDressedOrNot) {
  for (const uint64_t seed : {1u, 4u}) {
    const RiddenRun dressed = Ride(true, seed, 45.0);
    const RiddenRun undressed = Ride(false, seed, 45.0);
    EXPECT_GT(dressed.componentsAtStart, undressed.componentsAtStart) << "the window's course was not dressed";
    ASSERT_FALSE(dressed.trace.empty());
    EXPECT_EQ(dressed.summary, undressed.summary) << "seed " << seed;
    EXPECT_TRUE(dressed.trace == undressed.trace) << "seed " << seed << ": the traces differ";
  }
}

}  // namespace
}  // namespace gv
