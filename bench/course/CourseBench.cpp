// Cost of the course on the shipped tile set: laying one tile (copy, modifiers, block, variants,
// pickups, the announcement) and one scene shift with a full window of tiles. LayTile also reports
// the median and the worst of 1,000 single lays as counters (milliseconds); LayDressedTile does the
// same with the course's looks on, as the game lays them (every copy carries its drawers).
// StreamTile times a whole tile's worth of streaming as a run pays for it within its steps: the
// shift that drops the oldest tile and lays the next, the first fixed step of the new tile's
// components (its spawners fill in their pickups), filing its volumes into the broad phase for the
// next query, and freeing the dropped tile.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/engine/Engine.h"
#include "core/graphics/RegisterGraphicsComponents.h"
#include "core/graphics/RenderWorld.h"
#include "core/physics/PhysicsWorld.h"
#include "course/CourseComponents.h"
#include "course/dressing/CourseDresser.h"
#include "course/streaming/EnvironmentController.h"
#include "course/tiles/EnvironmentTile.h"
#include "run/tuning/ConstantsController.h"

namespace gv {
namespace {

struct CourseRig {
  explicit CourseRig(bool dressed = false)
      : physics(engine.AddSystem(std::make_unique<PhysicsWorld>(engine.GetScene()))) {
    RegisterTuningComponents(engine.Registry());
    RegisterPhysicsComponents(engine.Registry());
    RegisterCourseComponents(engine.Registry());
    if (dressed) {
      RegisterGraphicsComponents(engine.Registry());
      RenderWorld::Install(engine);
      CourseDresser::Install(engine.Templates());
    }
    engine.GetScene().Instantiate(*engine.Templates().AddFromText(
        "bench/constants", R"({"name": "Constants", "components": [{"type": "ConstantsController"}]})"));
    course = &engine.GetScene().CreateNode("Course").AddComponent<EnvironmentController>();
    course->LoadWorld();
    FillWindow();
  }
  void FillWindow() {
    while (course->lastTileEndZ < ConstantsController::Shared().environment.maxZ) course->MoveTiles({0, 0, 0});
  }
  /// Drops the first tile and lays the next one: one tile's worth of streaming.
  void LayOne() {
    const EnvironmentTile& first = *course->activeTiles.front().Get();
    const float behind = first.GetNode().LocalPosition().z + first.length - ConstantsController::Shared().environment.minZ;
    course->MoveTiles({0, 0, -(behind + 0.01f)});
    FillWindow();
    engine.GetScene().FlushDestroyed();
  }

  Engine engine;
  PhysicsWorld& physics;
  EnvironmentController* course = nullptr;
};

void LayTiles(benchmark::State& state, bool dressed) {
  CourseRig rig(dressed);
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    rig.course->CreateNextTile();
    const auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    state.PauseTiming();
    rig.LayOne();
    state.ResumeTiming();
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
}
void LayTile(benchmark::State& state) { LayTiles(state, false); }
BENCHMARK(LayTile)->Iterations(1000)->Unit(benchmark::kMicrosecond);
void LayDressedTile(benchmark::State& state) { LayTiles(state, true); }
BENCHMARK(LayDressedTile)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void StreamTile(benchmark::State& state) {
  CourseRig rig;
  Scene& scene = rig.engine.GetScene();
  PhysicsHit hit;
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    rig.LayOne();
    scene.RunPendingStarts();
    rig.physics.Raycast({0, 50, 0}, {0, -1, 0}, 100.0f, hit);
    scene.FlushDestroyed();
    const auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
}
BENCHMARK(StreamTile)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void ShiftFullWindow(benchmark::State& state) {
  CourseRig rig;
  for (auto _ : state) {
    rig.course->MoveTiles({0, 0, -0.5f});
    state.PauseTiming();
    rig.FillWindow();
    rig.engine.GetScene().FlushDestroyed();
    state.ResumeTiming();
  }
  state.counters["tiles"] = static_cast<double>(rig.course->activeTiles.size());
}
BENCHMARK(ShiftFullWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gv

BENCHMARK_MAIN();
