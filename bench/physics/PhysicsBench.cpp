// The game's physics query mix on a full course window, against the brute-force reference and
// against Bullet on the same boxes. Run: build/release/bench/physics/gv_physics_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/Engine.h"
#include "core/physics/PhysicsWorld.h"
#include "core/physics/Ragdoll.h"
#include "support/physics/BulletMirror.h"
#include "support/physics/TestCourse.h"

namespace gv {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr LayerMask kSolidLayers = ~LayerBit(kLayerSkater);
constexpr int kSpots = 256;

/// A course window (-60 ... 360) of tiles, the skater and three rivals, and Bullet's copy of it.
struct Bench {
  Engine engine;
  PhysicsWorld& world;
  TestCourse course;
  KinematicBody* skater = nullptr;
  std::vector<KinematicBody*> rivals;
  std::unique_ptr<BulletMirror> bullet;
  std::vector<Vec3> spots;  ///< where the skater stands in successive steps
  int next = 0;
  std::vector<PhysicsHit> hits;
  std::vector<BoxVolume*> found;

  Bench() : world(engine.AddSystem(std::make_unique<PhysicsWorld>(engine.GetScene()))), course(engine.GetScene(), 3) {
    while (course.EndZ() < 360.0f) course.AddTile();
    course.Shift({0, 0, -0.5f});  // the course has scrolled: its tiles move as frames from here on
    bullet = std::make_unique<BulletMirror>(engine.GetScene().FindAll<BoxVolume>());
    skater = &AddBody(0);
    for (const float x : {-5.0f, 4.0f, 9.0f}) rivals.push_back(&AddBody(x));
    Random random(17);
    for (int i = 0; i < kSpots; ++i) {
      const bool airborne = random.Range(3) == 0;
      spots.push_back({random.Range(-13.0f, 13.0f), airborne ? random.Range(0.5f, 5.0f) : 0.05f,
                       random.Range(-40.0f, 320.0f)});
    }
    PhysicsHit first;
    world.Raycast({0, 1, 0}, Vec3::Forward(), 1.0f, first);  // files every volume
    std::printf("course: %zu tiles, %zu volumes, %zu frames holding them\n", course.Tiles().size(), world.VolumeCount(),
                world.GetBroadphase().FrameCount());
  }

  KinematicBody& AddBody(float x) {
    Node& node = engine.GetScene().CreateNode("Skater");
    node.SetLocalPosition({x, 0.05f, 0});
    BoxVolume& box = node.AddComponent<BoxVolume>();
    box.center = {0, 1.2f, 0};
    box.size = {1.2f, 2.4f, 1.2f};
    box.layer = kLayerSkater;
    return node.AddComponent<KinematicBody>();
  }

  Vec3 NextSpot() {
    const Vec3 spot = spots[next];
    next = (next + 1) % kSpots;
    return spot;
  }
  /// Puts the skater and the rivals at the spot, as their steps do.
  void MoveBodies(const Vec3& spot) {
    skater->SetPosition(spot);
    for (size_t i = 0; i < rivals.size(); ++i) {
      rivals[i]->SetPosition(RivalAt(spot, i));
    }
  }
  static Vec3 RivalAt(const Vec3& spot, size_t i) {
    return spot + Vec3{static_cast<float>(i) * 3.0f - 3.0f, 0, 2.0f + static_cast<float>(i)};
  }
  static OrientedBox SkaterBoxAt(const Vec3& spot) { return OrientedBox::Axis(spot + Vec3{0, 1.2f, 0}, {0.6f, 1.2f, 0.6f}); }

  // ---- the queries of one step, as the skater, the rail catch and the rivals ask them ----
  /// The skater's three moves: each sweep, then the body moves by what it allowed.
  void AxisMoves() {
    const Vec3 moves[] = {{0, -30.0f * kStep, 0}, {26.0f * kStep, 0, 0}, {0, 0, 40.0f * kStep}};
    for (const Vec3& move : moves) {
      world.SweepBody(*skater, move.Normalized(), move.Length() + 0.05f, hits, kSolidLayers);
      const float allowed = hits.empty() ? move.Length() : std::max(0.0f, hits[0].distance - 0.05f);
      if (move.z == 0.0f) skater->MovePosition(move.Normalized() * allowed);
    }
  }
  /// The same three sweeps from a standing box (no body moves), for the per-query figures.
  void AxisSweeps(const Vec3& spot) {
    const OrientedBox box = SkaterBoxAt(spot);
    world.BoxCastAll(box.center, box.halfExtents, Quat::Identity(), Vec3::Down(), 30.0f * kStep + 0.05f, hits,
                     kSolidLayers);
    world.BoxCastAll(box.center, box.halfExtents, Quat::Identity(), Vec3::Right(), 26.0f * kStep + 0.05f, hits,
                     kSolidLayers);
    world.BoxCastAll(box.center, box.halfExtents, Quat::Identity(), Vec3::Forward(), 40.0f * kStep + 0.05f, hits,
                     kSolidLayers);
  }
  void StepUpCast(const Vec3& spot) {
    world.BoxCastAll(spot + Vec3{0, 2.5f, 0.66f}, {0.6f, 1.2f, 0.6f}, Quat::Identity(), Vec3::Down(), 100.0f, hits,
                     LayerBit(kLayerDefault));
  }
  void RailSearch(const Vec3& spot) {
    world.OverlapCapsule({spot.x, 20, spot.z}, {spot.x, -10, spot.z}, 1.5f, found, LayerBit(kLayerDefault));
  }
  void RivalRays(const Vec3& spot) {
    const Vec3 ahead = Vec3{0.2f, 0, 1}.Normalized();
    for (int i = -1; i <= 1; ++i) {
      const Vec3 p = RivalAt(spot, static_cast<size_t>(i + 1));
      world.RaycastAll(p + Vec3{0.5f * static_cast<float>(i), 0.5f, 0}, ahead, 6.0f, hits);
    }
  }
  void TriggerPass() { world.AfterFixedStep(); }

  // ---- the same rays and sweeps through Bullet ----
  void BulletAxisSweeps(const Vec3& spot) {
    const OrientedBox box = SkaterBoxAt(spot);
    benchmark::DoNotOptimize(bullet->SweepAll(box, Vec3::Down(), 30.0f * kStep + 0.05f, kSolidLayers));
    benchmark::DoNotOptimize(bullet->SweepAll(box, Vec3::Right(), 26.0f * kStep + 0.05f, kSolidLayers));
    benchmark::DoNotOptimize(bullet->SweepAll(box, Vec3::Forward(), 40.0f * kStep + 0.05f, kSolidLayers));
  }
  void BulletStepUpCast(const Vec3& spot) {
    const OrientedBox box = OrientedBox::Axis(spot + Vec3{0, 2.5f, 0.66f}, {0.6f, 1.2f, 0.6f});
    benchmark::DoNotOptimize(bullet->SweepAll(box, Vec3::Down(), 100.0f, LayerBit(kLayerDefault)));
  }
  void BulletRivalRays(const Vec3& spot) {
    const Vec3 ahead = Vec3{0.2f, 0, 1}.Normalized();
    for (int i = -1; i <= 1; ++i) {
      const Vec3 p = RivalAt(spot, static_cast<size_t>(i + 1));
      benchmark::DoNotOptimize(bullet->RaycastAll(p + Vec3{0.5f * static_cast<float>(i), 0.5f, 0}, ahead, 6.0f));
    }
  }
};

Bench& TheBench() {
  static Bench bench;
  return bench;
}

QueryPath PathOf(const benchmark::State& state) {
  return state.range(0) == 0 ? QueryPath::Broadphase : QueryPath::BruteForce;
}

/// Runs `body` once per iteration at a new spot, on the query path the benchmark's argument names.
template <typename Body>
void Measure(benchmark::State& state, Body&& body) {
  Bench& b = TheBench();
  b.world.SetQueryPath(PathOf(state));
  for (auto _ : state) body(b, b.NextSpot());
  b.world.SetQueryPath(QueryPath::Broadphase);
}

void AxisSweeps(benchmark::State& s) { Measure(s, [](Bench& b, Vec3 p) { b.AxisSweeps(p); }); }
void StepUpCast(benchmark::State& s) { Measure(s, [](Bench& b, Vec3 p) { b.StepUpCast(p); }); }
void RailSearch(benchmark::State& s) { Measure(s, [](Bench& b, Vec3 p) { b.RailSearch(p); }); }
void RivalRays(benchmark::State& s) { Measure(s, [](Bench& b, Vec3 p) { b.RivalRays(p); }); }
void TriggerPass(benchmark::State& s) {
  Measure(s, [](Bench& b, Vec3 p) {
    b.MoveBodies(p);
    b.TriggerPass();
  });
}
/// A whole step: the bodies move (the skater between its sweeps), then every query of the mix.
void Step(benchmark::State& s) {
  Measure(s, [](Bench& b, Vec3 p) {
    b.MoveBodies(p);
    b.AxisMoves();
    b.StepUpCast(p);
    b.RailSearch(p);
    b.RivalRays(p);
    b.TriggerPass();
  });
}
/// The part of the mix Bullet can answer the same way: rays and sweeps, from the same places.
void RaysAndSweeps(benchmark::State& s) {
  Measure(s, [](Bench& b, Vec3 p) {
    b.AxisSweeps(p);
    b.StepUpCast(p);
    b.RivalRays(p);
  });
}

void BulletAxisSweeps(benchmark::State& s) { Measure(s, [](Bench& b, Vec3 p) { b.BulletAxisSweeps(p); }); }
void BulletStepUpCast(benchmark::State& s) { Measure(s, [](Bench& b, Vec3 p) { b.BulletStepUpCast(p); }); }
void BulletRivalRays(benchmark::State& s) { Measure(s, [](Bench& b, Vec3 p) { b.BulletRivalRays(p); }); }
void BulletRaysAndSweeps(benchmark::State& s) {
  Measure(s, [](Bench& b, Vec3 p) {
    b.BulletAxisSweeps(p);
    b.BulletStepUpCast(p);
    b.BulletRivalRays(p);
  });
}

/// One scene shift of the whole window, as MoveTiles does every step, and the next query.
void CourseShift(benchmark::State& state) {
  Bench& b = TheBench();
  PhysicsHit hit;
  float direction = -1.0f;
  for (auto _ : state) {
    b.course.Shift({0, 0, 0.9f * direction});
    direction = -direction;
    benchmark::DoNotOptimize(b.world.Raycast({0, 1, 0}, Vec3::Forward(), 0.5f, hit));
  }
}

/// A tile laid at the far end and the nearest one removed, each followed by a query. The counters
/// split the time: building the tile's nodes (the course's own cost), filing its volumes at the
/// next query, destroying the old tile (which unfiles its volumes), and the query after that.
void TileAddRemove(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Bench& b = TheBench();
  PhysicsHit hit;
  double build = 0, file = 0, remove = 0, after = 0;
  auto since = [](Clock::time_point start) { return std::chrono::duration<double, std::nano>(Clock::now() - start).count(); };
  for (auto _ : state) {
    auto t = Clock::now();
    b.course.AddTile();
    build += since(t);
    t = Clock::now();
    benchmark::DoNotOptimize(b.world.Raycast({0, 1, 0}, Vec3::Forward(), 0.5f, hit));
    file += since(t);
    t = Clock::now();
    b.course.RemoveFirstTile();
    b.engine.GetScene().FlushDestroyed();
    remove += since(t);
    t = Clock::now();
    benchmark::DoNotOptimize(b.world.Raycast({0, 1, 0}, Vec3::Forward(), 0.5f, hit));
    after += since(t);
    b.course.Shift({0, 0, -TestCourse::kTileLength});  // keep the window where it was
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["build_us"] = build / n / 1000.0;
  state.counters["file_us"] = file / n / 1000.0;
  state.counters["remove_us"] = remove / n / 1000.0;
  state.counters["query_after_us"] = after / n / 1000.0;
}

/// One fixed step of a falling eleven-part rag doll on the course.
void RagdollStep(benchmark::State& state) {
  Bench& b = TheBench();
  Scene& scene = b.engine.GetScene();
  Node& model = scene.CreateNode("Doll");
  model.SetLocalPosition({0, 4, 10});
  Ragdoll& ragdoll = model.AddComponent<Ragdoll>();
  // Pelvis, spine, head, two-part arms and legs.
  struct Bone {
    const char* name;
    int parent;
    Vec3 at;
    Vec3 size;
  };
  const Bone bones[] = {{"Pelvis", -1, {0, 1, 0}, {0.5f, 0.3f, 0.3f}},   {"Spine", 0, {0, 0.25f, 0}, {0.55f, 0.6f, 0.3f}},
                        {"Head", 1, {0, 0.6f, 0}, {0.3f, 0.35f, 0.3f}},  {"ArmL", 1, {-0.35f, 0.55f, 0}, {0.15f, 0.4f, 0.15f}},
                        {"HandL", 3, {0, -0.4f, 0}, {0.12f, 0.4f, 0.12f}}, {"ArmR", 1, {0.35f, 0.55f, 0}, {0.15f, 0.4f, 0.15f}},
                        {"HandR", 5, {0, -0.4f, 0}, {0.12f, 0.4f, 0.12f}}, {"LegL", 0, {-0.14f, 0, 0}, {0.2f, 0.5f, 0.2f}},
                        {"ShinL", 7, {0, -0.5f, 0}, {0.16f, 0.5f, 0.16f}}, {"LegR", 0, {0.14f, 0, 0}, {0.2f, 0.5f, 0.2f}},
                        {"ShinR", 9, {0, -0.5f, 0}, {0.16f, 0.5f, 0.16f}}};
  std::vector<Node*> nodes;
  for (const Bone& bone : bones) {
    Node& node = scene.CreateNode(bone.name, bone.parent < 0 ? &model : nodes[static_cast<size_t>(bone.parent)]);
    node.SetLocalPosition(bone.at);
    RagdollPart& part = node.AddComponent<RagdollPart>();
    part.size = bone.size;
    part.center = {0, bone.parent < 0 ? 0.1f : (bone.at.y > 0.3f ? 0.2f : -0.2f), 0};
    nodes.push_back(&node);
  }
  ragdoll.Setup();
  int steps = 0;
  for (auto _ : state) {
    if (steps++ % 120 == 0) {
      // Thrown again every two seconds, so the measure is of a tumbling doll, not a resting one.
      ragdoll.DisableRagdoll();
      ragdoll.EnableRagdoll({4, 6, 12});
    }
    ragdoll.Step(kStep, b.world);
  }
  scene.Destroy(model);
  scene.FlushDestroyed();
}

BENCHMARK(AxisSweeps)->Arg(0)->Arg(1);
BENCHMARK(StepUpCast)->Arg(0)->Arg(1);
BENCHMARK(RailSearch)->Arg(0)->Arg(1);
BENCHMARK(RivalRays)->Arg(0)->Arg(1);
BENCHMARK(TriggerPass)->Arg(0)->Arg(1);
BENCHMARK(Step)->Arg(0)->Arg(1);
BENCHMARK(RaysAndSweeps)->Arg(0);
BENCHMARK(BulletAxisSweeps)->Arg(0);
BENCHMARK(BulletStepUpCast)->Arg(0);
BENCHMARK(BulletRivalRays)->Arg(0);
BENCHMARK(BulletRaysAndSweeps)->Arg(0);
BENCHMARK(CourseShift);
BENCHMARK(TileAddRemove);
BENCHMARK(RagdollStep);

/// Keeps every result so that the ratios can be printed after the run.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) nanoseconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  double Ns(const std::string& name) const {
    auto it = nanoseconds_.find(name);
    return it != nanoseconds_.end() ? it->second : 0.0;
  }
  void PrintSummary() const {
    std::printf("\nper query (broad phase / brute force / Bullet), ns:\n");
    PrintQuery("axis sweep", "AxisSweeps", "BulletAxisSweeps", 3);
    PrintQuery("step-up box cast", "StepUpCast", "BulletStepUpCast", 1);
    PrintQuery("rail capsule", "RailSearch", "", 1);
    PrintQuery("rival ray", "RivalRays", "BulletRivalRays", 3);
    PrintQuery("trigger pass (4 bodies)", "TriggerPass", "", 1);
    std::printf("  (the trigger pass includes moving the four bodies, which refiles their boxes)\n");
    const double broad = Ns("Step/0"), brute = Ns("Step/1");
    std::printf("\nstep (whole mix): %.2f us broad phase, %.2f us brute force; brute / broad = %.1f\n",
                broad / 1000.0, brute / 1000.0, brute / broad);
    const double ours = Ns("RaysAndSweeps/0"), bullet = Ns("BulletRaysAndSweeps/0");
    std::printf("rays and sweeps of a step: %.2f us ours, %.2f us Bullet; ours / Bullet = %.3f (Bullet / ours = %.1f)\n",
                ours / 1000.0, bullet / 1000.0, ours / bullet, bullet / ours);
    std::printf("course shift of the full window: %.0f ns; tile laid and removed: %.1f us; rag doll step: %.1f us\n",
                Ns("CourseShift"), Ns("TileAddRemove") / 1000.0, Ns("RagdollStep") / 1000.0);
  }

 private:
  void PrintQuery(const char* label, const std::string& ours, const std::string& bullet, int perStep) const {
    const double broad = Ns(ours + "/0") / perStep, brute = Ns(ours + "/1") / perStep;
    std::printf("  %-24s %9.0f %9.0f", label, broad, brute);
    if (!bullet.empty()) {
      std::printf(" %9.0f   ours / Bullet = %.3f", Ns(bullet + "/0") / perStep, broad / (Ns(bullet + "/0") / perStep));
    } else {
      std::printf(" %9s", "-");
    }
    std::printf("   brute / broad = %.1f\n", brute / broad);
  }

  std::map<std::string, double> nanoseconds_;
};

}  // namespace
}  // namespace gv

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  gv::TheBench();  // build the course before any timing
  gv::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
