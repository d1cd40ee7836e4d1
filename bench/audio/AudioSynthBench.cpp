#include <benchmark/benchmark.h>

#include <string>

#include "audio/GameClips.h"
#include "core/audio/ClipBaker.h"

namespace gv {
namespace {

/// Synthesising one of the game's clips from its description to finished samples: what a window
/// or a page spends, a little each frame, before that clip can sound.
void BM_SynthesiseClip(benchmark::State& state, std::string name) {
  for (auto _ : state) {
    ClipBaker baker;
    baker.Add({0}, *GameClips::Make(name));
    size_t samples = 0;
    while (!baker.Idle()) baker.Bake(1.0, [&](AudioClipId, std::vector<int16_t> done, int) { samples = done.size(); });
    benchmark::DoNotOptimize(samples);
  }
}

/// Every clip the game makes, as the sound device's start-up renders them.
void BM_SynthesiseEveryClip(benchmark::State& state) {
  for (auto _ : state) {
    ClipBaker baker;
    int id = 0;
    for (const std::string_view name : GameClips::Names()) baker.Add({id++}, *GameClips::Make(name));
    while (!baker.Idle()) baker.Bake(1.0, [](AudioClipId, std::vector<int16_t> done, int) { benchmark::DoNotOptimize(done); });
  }
}

/// What the silent back end's game spends on clips at start-up: only describing them.
void BM_DescribeEveryClip(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string_view name : GameClips::Names()) benchmark::DoNotOptimize(GameClips::Make(name));
  }
}

BENCHMARK_CAPTURE(BM_SynthesiseClip, coin, std::string("pickup/coin"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesiseClip, crash, std::string("skate/crash"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesiseClip, menuMusic, std::string("music/menu"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesiseClip, gameplayMusic, std::string("music/gameplay"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthesiseEveryClip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DescribeEveryClip)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gv

BENCHMARK_MAIN();
