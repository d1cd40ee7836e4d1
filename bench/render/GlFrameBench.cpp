// Whole frames of a full course window on a real GL ES 3.0 context (a hidden window): the time
// Render() takes on the main thread and its draw calls. The GPU's own work is waited for outside
// the timed region.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "app/native/GlfwWindow.h"
#include "bench/render/CourseWindow.h"
#include "core/graphics/RenderWorld.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"

namespace gv::bench {
namespace {

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_RenderCourseWindow(benchmark::State& state) {
  Engine engine;
  const auto window = native::GlfwWindow::Open({.width = 64, .height = 64, .visible = false, .samples = 0},
                                               engine.GetInput(), engine.GetDevice());
  if (!window) {
    state.SkipWithError("no GL ES 3.0 context (is a display available?)");
    return;
  }
  RenderWorld& world = RenderWorld::Install(engine);
  const size_t drawers = BuildCourseWindow(engine);
  engine.RunFixedFrames(0.5);
  Renderer renderer(world, [&engine](std::string_view path) { return engine.Templates().ResolveDataPath(path); });
  RenderTarget target;
  if (!renderer.Initialise() || !target.Create(540, 1170, 0)) {
    state.SkipWithError("renderer could not start");
    return;
  }
  target.Bind();
  renderer.Render(540, 1170);  // the first frame uploads meshes and textures
  glFinish();
  RenderStats stats;
  double threadSeconds = 0;
  for (auto _ : state) {
    const double threadStart = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    stats = renderer.Render(540, 1170);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    threadSeconds += ThreadCpuSeconds() - threadStart;
    state.SetIterationTime(wall.count());
    glFinish();
  }
  // The main thread's CPU time per frame; with a software driver it includes the driver's vertex
  // work, which a GPU would do instead.
  state.counters["mainThreadCpuMs"] = threadSeconds * 1000.0 / static_cast<double>(state.iterations());
  state.counters["drawers"] = static_cast<double>(drawers);
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["instances"] = static_cast<double>(stats.instances);
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["particles"] = static_cast<double>(stats.particles);
}
BENCHMARK(BM_RenderCourseWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace
}  // namespace gv::bench
