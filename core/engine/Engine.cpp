/*
 * Assembles the platform layer, installs its parts as the shared instances and takes them down
 * again in a fixed order. Each way of running a frame begins the input frame first and then enters
 * the loop, which calls back into FixedStep, Frame and AfterFrame. Those pass the call on to the
 * scene and to the systems, in the order the systems were added.
 */
#include "core/engine/Engine.h"

#include <cassert>
#include <cstdlib>

#include "core/engine/SharedSlot.h"
#include "core/prefs/MemoryPreferences.h"

namespace gv {

namespace {
Engine* gCurrent = nullptr;
// 2026-01-01 00:00:00 UTC in ticks: a fixed date keeps simulator runs reproducible.
constexpr int64_t kDefaultClockTicks = 639'028'224'000'000'000;
}  // namespace

std::string Engine::DefaultDataRoot() {
  // An empty variable counts as unset. The quoted name is looked up in the environment; the bare
  // one below is a macro fixed at build time.
  if (const char* env = std::getenv("GV_DATA_DIR"); env != nullptr && *env != '\0') return env;
  return GV_DATA_DIR;
}

std::string Engine::DefaultBuiltDataRoot() {
  if (const char* env = std::getenv("GV_BUILT_DATA_DIR"); env != nullptr && *env != '\0') return env;
  return GV_BUILT_DATA_DIR;
}

Engine::Engine(EngineConfig config)
    : seed_(config.seed),
      dataRoot_(config.dataRoot.empty() ? DefaultDataRoot() : config.dataRoot),
      loop_(time_, *this),
      random_(config.seed),
      progressionRandom_(config.seed),
      device_(config.clock ? std::move(config.clock) : std::make_unique<ManualClock>(kDefaultClockTicks)),
      preferences_(config.preferences ? std::move(config.preferences) : std::make_unique<MemoryPreferences>()) {
  assert(gCurrent == nullptr && "only one Engine at a time");
  gCurrent = this;
  templates_ = std::make_unique<TemplateLibrary>(registry_, dataRoot_, config.overlayRoot,
                                                 config.builtRoot.empty() ? DefaultBuiltDataRoot() : config.builtRoot);
  scene_ = std::make_unique<Scene>();
  Time::Install(&time_);
  Random::Install(&random_);
  Random::InstallProgression(&progressionRandom_);
  Input::Install(&input_);
  Device::Install(&device_);
  Preferences::Install(preferences_.get());
}

Engine::~Engine() {
  // Lazily made shared objects are destroyed here, while the scene, preferences and device they
  // may use still exist.
  ClearAllShared();
  // Systems observe the scene, so they go first; then the scene, then the templates it was
  // copied from.
  systems_.clear();
  scene_.reset();
  templates_.reset();
  // Flushed after the systems and the scene are gone, so values they set while being destroyed are
  // included.
  preferences_->Flush();
  Preferences::Install(nullptr);
  Device::Install(nullptr);
  Input::Install(nullptr);
  Random::InstallProgression(nullptr);
  Random::Install(nullptr);
  Time::Install(nullptr);
  gCurrent = nullptr;
}

Engine& Engine::Current() {
  assert(gCurrent != nullptr && "no Engine");
  return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

int Engine::RunFrame(double frameSeconds) {
  input_.BeginFrame();
  return loop_.RunFrame(frameSeconds);
}

void Engine::RunFixedFrames(double seconds) {
  const int64_t step = loop_.FixedStepNanoseconds();
  // Rounds to the nearest whole frame, so a quotient of 49.9999 still runs 50 frames; with a 20 ms
  // step, 0.035 s runs 2.
  const auto frames = static_cast<int64_t>(std::llround(seconds * 1e9 / static_cast<double>(step)));
  for (int64_t i = 0; i < frames; ++i) {
    input_.BeginFrame();
    loop_.RunFrameNanoseconds(step);
  }
}

void Engine::FixedStep() {
  scene_->DispatchFixedStep();
  // Systems run before the flush, so nodes destroyed during this step are not yet cleared away
  // when they look at the scene.
  for (auto& entry : systems_) entry.system->AfterFixedStep();
  scene_->FlushDestroyed();
}

void Engine::Frame() {
  for (auto& entry : systems_) entry.system->BeforeFrame();
  scene_->DispatchFrame();
  scene_->DispatchLateFrame();
}

void Engine::AfterFrame() {
  for (auto& entry : systems_) entry.system->AfterFrame();
  // A frame may run no fixed step at all, so nodes destroyed in the frame hooks need this flush of
  // their own.
  scene_->FlushDestroyed();
}

}  // namespace gv
