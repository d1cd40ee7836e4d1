// Cost of the run on the shipped scene and course, ridden two ways: by the autoplay bot (which
// jumps, flips, grabs, manuals, grinds, rides walls, collects pickups and dodges, so every step
// has tricks, contacts and rail catches in it) and by the simulator's seed-1 script (the skater
// weaves, jumps and keeps riding for two minutes).
// - FixedStep/Bot, FixedStep/Script: one fixed step of the run (scene controller, rivals, skater
//   motion with its sweeps and casts, trick scoring, course shift and streaming, camera rig,
//   animation, trigger contacts; with the bot also its look at the course and its prediction),
//   with counters for microseconds per step and the share of a 60 Hz frame it takes. The bot's
//   own cost is the difference of the two.
// - WholeRun/Bot, WholeRun/Script: a whole ride of up to 120 seconds, with the simulator's speed
//   in simulated seconds per wall second.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include "app/common/GameApp.h"
#include "app/common/SceneDriver.h"
#include "app/sim/SimScript.h"
#include "core/engine/Engine.h"
#include "core/scene/Scene.h"
#include "run/autoplay/AutoplayBot.h"
#include "run/control/GameplayController.h"

namespace gv {
namespace {

constexpr double kRunSeconds = 120.0;
constexpr double kFrameMicroseconds = 1e6 / 60.0;
// Past the push-off, so every measured step rolls on the course.
constexpr double kWarmUpSeconds = 5.0;

enum class Rider { Bot = 0, Script = 1 };

/// The main scene with a started run, ridden by the bot or fed the ride script.
class BenchRide {
 public:
  explicit BenchRide(Rider rider) {
    GameAppConfig config;
    config.seed = 1;
    app_ = std::make_unique<GameApp>(std::move(config));
    engine_ = &app_->GetEngine();
    app_->LoadScene();
    app_->SetUpRuns();
    engine_->GetScene().CreateNode("SceneDriver").AddComponent<SceneDriver>();
    run_ = GameplayController::Shared();
    if (rider == Rider::Bot) {
      AutoplayBot::Install(*engine_, *run_);
    } else {
      std::string error;
      script_ = sim::SimScript::Load(GV_RIDE_SCRIPT, error);
    }
    run_->StartGame();
    stepSeconds_ = static_cast<double>(engine_->Loop().FixedStepNanoseconds()) * 1e-9;
  }

  void Step() {
    if (script_) script_->ApplyDue(engine_->GetTime().TimeSinceStart(), engine_->GetInput(), *run_);
    engine_->RunFixedFrames(stepSeconds_);
  }
  void WarmUp() {
    while (Seconds() < kWarmUpSeconds) Step();
  }
  double Seconds() const { return engine_->GetTime().TimeSinceStart(); }
  bool Riding() const { return Seconds() < kRunSeconds && !run_->player->mover.HasLost(); }

 private:
  std::unique_ptr<GameApp> app_;
  Engine* engine_ = nullptr;
  std::optional<sim::SimScript> script_;
  GameplayController* run_ = nullptr;
  double stepSeconds_ = 0.0;
};

void FixedStep(benchmark::State& state) {
  const auto rider = static_cast<Rider>(state.range(0));
  auto ride = std::make_unique<BenchRide>(rider);
  ride->WarmUp();
  double stepSeconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ride->Step();
    stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ride->Riding()) {
      state.PauseTiming();
      ride.reset();  // one engine at a time
      ride = std::make_unique<BenchRide>(rider);
      ride->WarmUp();
      state.ResumeTiming();
    }
  }
  const double microseconds = stepSeconds * 1e6 / static_cast<double>(state.iterations());
  state.counters["us_per_step"] = microseconds;
  state.counters["frame_share_pct"] = 100.0 * microseconds / kFrameMicroseconds;
}
BENCHMARK(FixedStep)->ArgName("rider")->Arg(static_cast<int>(Rider::Bot))->Arg(static_cast<int>(Rider::Script))
    ->Unit(benchmark::kMicrosecond);

void WholeRun(benchmark::State& state) {
  const auto rider = static_cast<Rider>(state.range(0));
  double simulated = 0.0;
  double wall = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    BenchRide ride(rider);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    while (ride.Riding()) ride.Step();
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += ride.Seconds();
  }
  state.counters["sim_s_per_wall_s"] = simulated / wall;
  state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(WholeRun)->ArgName("rider")->Arg(static_cast<int>(Rider::Bot))->Arg(static_cast<int>(Rider::Script))
    ->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace gv

BENCHMARK_MAIN();
