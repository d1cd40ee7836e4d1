// The renderer's own CPU time per frame: Render() of the synthetic course window and of the shipped
// game's dressed course with every GL call bound to the do-nothing GL of NullGl.cpp. What is left
// is ours alone: planning every camera, setting state, filling and handing over the instance data,
// laying out the screen texts. gv_render_bench's whole frames on a real driver minus this is the
// driver's share of the main thread.
#include <benchmark/benchmark.h>


#include "bench/render/CourseWindow.h"
#include "bench/render/DressedCourse.h"
#include "bench/render/ThreadCpuClock.h"
#include "core/graphics/RenderWorld.h"
#include "render/Renderer.h"

namespace gv::bench {
namespace {

constexpr int kWidth = 540, kHeight = 1170;

void MeasureOwnTime(benchmark::State& state, Engine& engine, const RenderWorld& world) {
  Renderer renderer(world, [&engine](std::string_view path) { return engine.Templates().ResolveDataPath(path); });
  if (!renderer.Initialise()) {
    state.SkipWithError("renderer could not start");
    return;
  }
  renderer.Render(kWidth, kHeight);  // the first frame makes the meshes' and textures' GPU copies
  RenderStats stats;
  const double start = ThreadCpuSeconds();
  for (auto _ : state) stats = renderer.Render(kWidth, kHeight);
  state.counters["ownCpuMs"] = (ThreadCpuSeconds() - start) * 1000.0 / static_cast<double>(state.iterations());
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["instances"] = static_cast<double>(stats.instances);
}

void BM_RenderOwnCpuCourseWindow(benchmark::State& state) {
  Engine engine;
  RenderWorld& world = RenderWorld::Install(engine);
  BuildCourseWindow(engine);
  engine.RunFixedFrames(0.5);
  MeasureOwnTime(state, engine, world);
}
BENCHMARK(BM_RenderOwnCpuCourseWindow)->Unit(benchmark::kMicrosecond);

void BM_RenderOwnCpuDressedCourse(benchmark::State& state) {
  const auto app = RideDressedCourse(3.0, 1);
  if (!app) {
    state.SkipWithError("the main scene has no run");
    return;
  }
  MeasureOwnTime(state, app->GetEngine(), app->World());
}
BENCHMARK(BM_RenderOwnCpuDressedCourse)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gv::bench

BENCHMARK_MAIN();
