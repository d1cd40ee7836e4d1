// Planning cost of a full course window: gathering, culling, sorting and batching, without GPU.
#include <benchmark/benchmark.h>

#include "bench/render/CourseWindow.h"
#include "core/graphics/Camera.h"
#include "core/graphics/RenderQueue.h"
#include "core/graphics/RenderWorld.h"

namespace gv::bench {
namespace {

void BM_PlanCourseWindow(benchmark::State& state) {
  Engine engine;
  RenderWorld& world = RenderWorld::Install(engine);
  const size_t drawers = BuildCourseWindow(engine);
  engine.RunFixedFrames(0.5);  // particles under way
  const CurvedWorld curve{0.0005f, -0.0012f, 12.0f};
  RenderQueue queue;
  CameraPlan plan;
  size_t batches = 0, instances = 0, culled = 0;
  for (auto _ : state) {
    batches = instances = culled = 0;
    for (const Camera* camera : world.CamerasInDrawOrder()) {
      queue.Build(world, *camera, 540.0f / 1170.0f, curve, plan);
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
BENCHMARK(BM_PlanCourseWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gv::bench

BENCHMARK_MAIN();
