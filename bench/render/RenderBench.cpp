// Planning cost of a full course window: gathering, culling, sorting and batching, without GPU.
#include <benchmark/benchmark.h>

#include "bench/render/CourseWindow.h"
#include "bench/render/DressedCourse.h"
#include "core/graphics/Camera.h"
#include "core/graphics/RenderQueue.h"
#include "core/graphics/RenderWorld.h"

namespace gv::bench {
namespace {

// Plans one frame per iteration by building a plan for each camera in draw order. The queue and
// the plan live outside the loop, so any storage they hold on to carries over between frames
// instead of being made anew each time.
void PlanFrames(benchmark::State& state, const RenderWorld& world, size_t drawers, const CurvedWorld& curve) {
  RenderQueue queue;
  CameraPlan plan;
  size_t batches = 0, instances = 0, culled = 0;
  for (auto _ : state) {
    // Reset each iteration, so the counters describe one frame, the last, and do not grow with the
    // number of iterations.
    batches = instances = culled = 0;
    for (const Camera* camera : world.CamerasInDrawOrder()) {
      queue.Build(world, *camera, 540.0f / 1170.0f, curve, plan);
      // The sizes are added up right after Build because the next camera reuses the same plan.
      batches += plan.opaque.size() + plan.transparent.size() + plan.decalBatches.size() + plan.particleDraws.size();
      instances += plan.instances.size();
      culled += plan.culled;
    }
    benchmark::DoNotOptimize(plan.instances.data());
  }
  state.counters["drawers"] = static_cast<double>(drawers);
  state.counters["batches"] = static_cast<double>(batches);
  state.counters["instances"] = static_cast<double>(instances);
  state.counters["culled"] = static_cast<double>(culled);
}

void BM_PlanCourseWindow(benchmark::State& state) {
  Engine engine;
  RenderWorld& world = RenderWorld::Install(engine);
  const size_t drawers = BuildCourseWindow(engine);
  engine.RunFixedFrames(0.5);  // particles under way
  PlanFrames(state, world, drawers, {0.0005f, -0.0012f, 12.0f});
}
BENCHMARK(BM_PlanCourseWindow)->Unit(benchmark::kMicrosecond);

void BM_PlanDressedCourse(benchmark::State& state) {
  // A fixed ride length and seed keep the planned course the same between runs. The ride happens
  // before the timing loop, so it is not measured.
  const auto app = RideDressedCourse(3.0, 1);
  if (!app) {
    state.SkipWithError("the main scene has no run");
    return;
  }
  // The curve is fetched after the ride, so it reflects the globals as the ride left them, unlike
  // the fixed curve of the synthetic window.
  PlanFrames(state, app->World(), app->World().MeshRenderers().size(), CurvedWorld::FromGlobals());
}
BENCHMARK(BM_PlanDressedCourse)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gv::bench

// Defines main for the whole executable, which runs the benchmarks registered in every file linked
// into it; a second main among them would not link.
BENCHMARK_MAIN();
