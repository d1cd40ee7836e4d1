// Whole frames on a real GL ES 3.0 context (a hidden window): the time Render() takes on the main
// thread and its draw calls, for the synthetic course window and for the shipped game's dressed
// course. The GPU's own work is waited for outside the timed region.
//
// GV_BENCH_PICTURE=FILE.png also writes the dressed course's frame, to look at what was measured;
// GV_BENCH_RIDE_SECONDS=N rides N seconds before it (default 3), GV_BENCH_SEED=S picks the course.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "app/native/GlfwWindow.h"
#include "bench/render/CourseWindow.h"
#include "bench/render/DressedCourse.h"
#include "bench/render/ThreadCpuClock.h"
#include "core/graphics/Image.h"
#include "core/graphics/RenderWorld.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"

namespace gv::bench {
namespace {

constexpr int kFrameWidth = 540, kFrameHeight = 1170;

std::unique_ptr<native::GlfwWindow> HiddenWindow(Engine& engine, benchmark::State& state) {
  auto window = native::GlfwWindow::Open({.width = 64, .height = 64, .visible = false, .samples = 0},
                                         engine.GetInput(), engine.GetDevice());
  if (!window) state.SkipWithError("no GL ES 3.0 context (is a display available?)");
  return window;
}

/// Times Render() of the world's frame; `picture`, when given, receives the frame.
void MeasureFrames(benchmark::State& state, Engine& engine, const RenderWorld& world, size_t drawers,
                   const char* picture = nullptr) {
  Renderer renderer(world, [&engine](std::string_view path) { return engine.Templates().ResolveDataPath(path); });
  RenderTarget target;
  if (!renderer.Initialise() || !target.Create(kFrameWidth, kFrameHeight, 0)) {
    state.SkipWithError("renderer could not start");
    return;
  }
  target.Bind();
  renderer.Render(kFrameWidth, kFrameHeight);  // the first frame uploads meshes and textures
  glFinish();
  if (picture != nullptr) {
    Image image;
    if (target.ReadPixels(image)) image.WritePng(picture);
  }
  RenderStats stats;
  double threadSeconds = 0;
  for (auto _ : state) {
    const double threadStart = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    stats = renderer.Render(kFrameWidth, kFrameHeight);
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

void BM_RenderCourseWindow(benchmark::State& state) {
  Engine engine;
  const auto window = HiddenWindow(engine, state);
  if (!window) return;
  RenderWorld& world = RenderWorld::Install(engine);
  const size_t drawers = BuildCourseWindow(engine);
  engine.RunFixedFrames(0.5);
  MeasureFrames(state, engine, world, drawers);
}
BENCHMARK(BM_RenderCourseWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

void BM_RenderDressedCourse(benchmark::State& state) {
  // The ride needs no GL; the context only has to exist when the renderer starts.
  const char* seconds = std::getenv("GV_BENCH_RIDE_SECONDS");
  const char* seed = std::getenv("GV_BENCH_SEED");
  const auto app = RideDressedCourse(seconds != nullptr ? std::atof(seconds) : 3.0,
                                     seed != nullptr ? std::strtoull(seed, nullptr, 10) : 1);
  if (!app) {
    state.SkipWithError("the main scene has no run");
    return;
  }
  const auto window = HiddenWindow(app->GetEngine(), state);
  if (!window) return;
  MeasureFrames(state, app->GetEngine(), app->World(), app->World().MeshRenderers().size(),
                std::getenv("GV_BENCH_PICTURE"));
}
BENCHMARK(BM_RenderDressedCourse)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace
}  // namespace gv::bench
