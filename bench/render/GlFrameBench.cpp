// Whole frames of a full course window on a real GL ES 3.0 context (a hidden window): the time
// Render() takes on the main thread and its draw calls. The GPU's own work is waited for outside
// the timed region.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "bench/render/CourseWindow.h"
#include "core/graphics/RenderWorld.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"

namespace gv::bench {
namespace {

GLFWwindow* OpenHiddenContext() {
  glfwSetErrorCallback([](int code, const char* text) { std::fprintf(stderr, "GLFW error %d: %s\n", code, text); });
  if (glfwInit() != GLFW_TRUE) return nullptr;
  for (int api : {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API}) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    if (GLFWwindow* window = glfwCreateWindow(64, 64, "bench", nullptr, nullptr)) {
      glfwMakeContextCurrent(window);
      return window;
    }
  }
  return nullptr;
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_RenderCourseWindow(benchmark::State& state) {
  GLFWwindow* window = OpenHiddenContext();
  if (window == nullptr) {
    state.SkipWithError("no GL ES 3.0 context (is a display available?)");
    return;
  }
  {
    Engine engine;
    RenderWorld& world = RenderWorld::Install(engine);
    const size_t drawers = BuildCourseWindow(engine);
    engine.RunFixedFrames(0.5);
    Renderer renderer(world, engine.DataRoot());
    RenderTarget target;
    if (!renderer.Initialise() || !target.Create(540, 1170)) {
      state.SkipWithError("renderer could not start");
    } else {
      target.Bind();
      renderer.Render(540, 1170);  // first frame uploads meshes and textures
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
      // The main thread's CPU time per frame; with a software driver it includes the driver's
      // vertex work, which a GPU would do instead.
      state.counters["mainThreadCpuMs"] = threadSeconds * 1000.0 / static_cast<double>(state.iterations());
      state.counters["drawers"] = static_cast<double>(drawers);
      state.counters["drawCalls"] = stats.drawCalls;
      state.counters["instances"] = static_cast<double>(stats.instances);
      state.counters["triangles"] = static_cast<double>(stats.triangles);
      state.counters["particles"] = static_cast<double>(stats.particles);
    }
  }
  glfwDestroyWindow(window);
  glfwTerminate();
}
BENCHMARK(BM_RenderCourseWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace
}  // namespace gv::bench
