// Cost of the run on the shipped scene and course, ridden two ways: by the autoplay bot (which
// jumps, flips, grabs, manuals, grinds, rides walls, collects pickups and dodges, so every step
// has tricks, contacts and rail catches in it) and by the simulator's seed-1 script (the skater
// weaves, jumps and keeps riding until its crash).
// - StepDistribution/Bot, StepDistribution/Script: every fixed step of whole rides (up to ten
//   minutes each, seeds 1 to 3) timed one by one and sorted by what happened in it: a tile laid,
//   a rival placed, a rag doll falling, or none of these (plain). Counters give the median, p99
//   and worst step of each kind in microseconds, the mean of all, and for the bot its planning
//   (the bot's own after-step work) apart.
// - WholeRun/Bot, WholeRun/Script: a whole ride of up to 120 seconds, with the simulator's speed
//   in simulated seconds per wall second.
// - ColdStart/dressed: from nothing to the run's first fixed step, with the course dressed (the
//   window) and without (the simulator).
// - PlaceRival: a rival copied from its template and set up with a drawn skater and board, as a
//   new tile places it; the median and the worst of the placements in microseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/common/GameApp.h"
#include "app/common/SceneDriver.h"
#include "app/common/InputScript.h"
#include "core/engine/Engine.h"
#include "core/physics/Ragdoll.h"
#include "core/scene/Scene.h"
#include "run/autoplay/AutoplayBot.h"
#include "course/streaming/EnvironmentController.h"
#include "run/control/GameplayController.h"
#include "run/control/RivalSkater.h"
#include "run/tuning/ConstantsController.h"

namespace gv {
namespace {

constexpr double kRunSeconds = 120.0;
constexpr double kLongRunSeconds = 600.0;
constexpr double kFrameMicroseconds = 1e6 / 60.0;
// Past the push-off, so every measured step rolls on the course.
constexpr double kWarmUpSeconds = 5.0;
constexpr uint64_t kSeeds[] = {1, 2, 3};

using Clock = std::chrono::steady_clock;

enum class Rider { Bot = 0, Script = 1 };

/// Notes the time when the engine reaches it in a fixed step's after-step calls: one placed just
/// before the bot and one just after bracket the bot's planning.
class StepStamp final : public EngineSystem {
 public:
  void AfterFixedStep() override { at = Clock::now(); }
  Clock::time_point at;
};

/// The main scene set up as the simulator does (course undressed), with a started run, ridden
/// by the bot or fed the ride script.
class BenchRide {
 public:
  BenchRide(Rider rider, uint64_t seed) {
    GameAppConfig config;
    config.seed = seed;
    config.dressCourse = false;
    app_ = std::make_unique<GameApp>(std::move(config));
    engine_ = &app_->GetEngine();
    app_->LoadScene();
    app_->SetUpRuns();
    engine_->GetScene().CreateNode("SceneDriver").AddComponent<SceneDriver>();
    run_ = GameplayController::Shared();
    if (rider == Rider::Bot) {
      beforeBot_ = &engine_->AddSystem(std::make_unique<StepStamp>());
      AutoplayBot::Install(*engine_, *run_);
      afterBot_ = &engine_->AddSystem(std::make_unique<StepStamp>());
    } else {
      std::string error;
      script_ = InputScript::Load(GV_RIDE_SCRIPT, error);
    }
    if (EnvironmentController* course = run_->Course()) {
      course->TileCreated.Subscribe([this](EnvironmentTile&) { tileLaid_ = true; });
    }
    run_->StartGame();
    stepSeconds_ = static_cast<double>(engine_->Loop().FixedStepNanoseconds()) * 1e-9;
  }

  void Step() {
    std::string unused;  // the ride's script holds calls only, which always apply
    if (script_) script_->ApplyDue(engine_->GetTime().TimeSinceStart(), {engine_->GetInput(), run_}, unused);
    engine_->RunFixedFrames(stepSeconds_);
  }
  void WarmUp() {
    while (Seconds() < kWarmUpSeconds) Step();
  }
  double Seconds() const { return engine_->GetTime().TimeSinceStart(); }
  bool Riding(double seconds) const { return Seconds() < seconds && !run_->player->mover.HasLost(); }

  /// Whether a tile was laid since the last call.
  bool TakeTileLaid() { return std::exchange(tileLaid_, false); }
  /// Whether a rival joined the run since the last call.
  bool TakeRivalPlaced() {
    std::vector<const RivalSkater*> now;
    for (const RivalSkater* rival : run_->Spawner().Rivals()) now.push_back(rival);
    const bool placed = std::any_of(now.begin(), now.end(), [this](const RivalSkater* rival) {
      return std::find(rivals_.begin(), rivals_.end(), rival) == rivals_.end();
    });
    rivals_ = std::move(now);
    return placed;
  }
  /// A rival copied from its template and set up under the run's node; the time it took in seconds.
  double PlaceRival() {
    Scene& scene = engine_->GetScene();
    const auto start = Clock::now();
    Node& node = scene.Instantiate(*ConstantsController::Shared().cpuPlayer.prefab.Get(), &run_->GetNode());
    node.GetComponent<RivalSkater>()->Setup();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    scene.Destroy(node);
    scene.FlushDestroyed();
    return seconds;
  }
  bool RagdollFalling() const {
    const std::vector<Ragdoll*> ragdolls = engine_->GetScene().FindAll<Ragdoll>();
    return std::any_of(ragdolls.begin(), ragdolls.end(), [](const Ragdoll* r) { return r->IsDynamic(); });
  }
  /// The bot's planning in the last step, in seconds (0 without the bot).
  double PlanningSeconds() const {
    if (beforeBot_ == nullptr) return 0.0;
    return std::chrono::duration<double>(afterBot_->at - beforeBot_->at).count();
  }

 private:
  std::unique_ptr<GameApp> app_;
  Engine* engine_ = nullptr;
  std::optional<InputScript> script_;
  GameplayController* run_ = nullptr;
  StepStamp* beforeBot_ = nullptr;
  StepStamp* afterBot_ = nullptr;
  std::vector<const RivalSkater*> rivals_;
  bool tileLaid_ = false;
  double stepSeconds_ = 0.0;
};

enum StepKind { kPlain, kTileLaid, kRivalPlaced, kRagdoll, kStepKinds };
constexpr const char* kStepKindNames[kStepKinds] = {"plain", "tile", "rival", "ragdoll"};

/// Median, p99 and worst of a set of step times, in microseconds, as counters named prefix_....
void ReportDistribution(benchmark::State& state, const std::string& prefix, std::vector<double>& micros) {
  state.counters[prefix + "_n"] = static_cast<double>(micros.size());
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  auto at = [&micros](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
  state.counters[prefix + "_med_us"] = at(0.5);
  state.counters[prefix + "_p99_us"] = at(0.99);
  state.counters[prefix + "_max_us"] = micros.back();
}

void StepDistribution(benchmark::State& state) {
  const auto rider = static_cast<Rider>(state.range(0));
  std::vector<double> byKind[kStepKinds];
  std::vector<double> planning;
  double total = 0.0;
  size_t steps = 0;
  for (auto _ : state) {
    for (const uint64_t seed : kSeeds) {
      state.PauseTiming();
      auto ride = std::make_unique<BenchRide>(rider, seed);
      ride->WarmUp();
      ride->TakeTileLaid();
      ride->TakeRivalPlaced();
      state.ResumeTiming();
      while (ride->Riding(kLongRunSeconds)) {
        const auto start = Clock::now();
        ride->Step();
        const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        // A step with several of these counts as the first one named.
        StepKind kind = kPlain;
        if (ride->TakeTileLaid()) {
          kind = kTileLaid;
        } else if (ride->TakeRivalPlaced()) {
          kind = kRivalPlaced;
        } else if (ride->RagdollFalling()) {
          kind = kRagdoll;
        }
        byKind[kind].push_back(micros);
        if (rider == Rider::Bot) planning.push_back(ride->PlanningSeconds() * 1e6);
        total += micros;
        ++steps;
      }
    }
  }
  const double mean = total / static_cast<double>(std::max<size_t>(steps, 1));
  state.counters["mean_us"] = mean;
  state.counters["frame_share_pct"] = 100.0 * mean / kFrameMicroseconds;
  std::vector<double> all;
  for (int kind = 0; kind < kStepKinds; ++kind) {
    all.insert(all.end(), byKind[kind].begin(), byKind[kind].end());
    ReportDistribution(state, kStepKindNames[kind], byKind[kind]);
  }
  ReportDistribution(state, "all", all);
  if (!planning.empty()) {
    double planned = 0.0;
    for (const double p : planning) planned += p;
    state.counters["bot_mean_us"] = planned / static_cast<double>(planning.size());
    ReportDistribution(state, "bot", planning);
  }
}
BENCHMARK(StepDistribution)->ArgName("rider")->Arg(static_cast<int>(Rider::Bot))->Arg(static_cast<int>(Rider::Script))
    ->Unit(benchmark::kMillisecond)->Iterations(1);

void WholeRun(benchmark::State& state) {
  const auto rider = static_cast<Rider>(state.range(0));
  double simulated = 0.0;
  double wall = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    BenchRide ride(rider, 1);
    state.ResumeTiming();
    const auto start = Clock::now();
    while (ride.Riding(kRunSeconds)) ride.Step();
    wall += std::chrono::duration<double>(Clock::now() - start).count();
    simulated += ride.Seconds();
  }
  state.counters["sim_s_per_wall_s"] = simulated / wall;
  state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(WholeRun)->ArgName("rider")->Arg(static_cast<int>(Rider::Bot))->Arg(static_cast<int>(Rider::Script))
    ->Unit(benchmark::kMillisecond)->Iterations(3);

void PlaceRival(benchmark::State& state) {
  BenchRide ride(Rider::Script, 1);
  ride.WarmUp();
  std::vector<double> micros;
  for (auto _ : state) micros.push_back(ride.PlaceRival() * 1e6);
  ReportDistribution(state, "place", micros);
}
BENCHMARK(PlaceRival)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void ColdStart(benchmark::State& state) {
  const bool dressed = state.range(0) != 0;
  for (auto _ : state) {
    GameAppConfig config;
    config.dressCourse = dressed;
    auto app = std::make_unique<GameApp>(std::move(config));
    Engine& engine = app->GetEngine();
    app->LoadScene();
    app->SetUpRuns();
    engine.GetScene().CreateNode("SceneDriver").AddComponent<SceneDriver>();
    GameplayController::Shared()->StartGame();
    engine.RunFixedFrames(static_cast<double>(engine.Loop().FixedStepNanoseconds()) * 1e-9);
    state.PauseTiming();  // tearing the game down is not part of its start
    app.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(ColdStart)->ArgName("dressed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace gv

BENCHMARK_MAIN();
