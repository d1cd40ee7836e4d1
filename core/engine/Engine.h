#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/device/Device.h"
#include "core/input/Input.h"
#include "core/prefs/Preferences.h"
#include "core/random/Random.h"
#include "core/scene/Scene.h"
#include "core/templates/ComponentRegistry.h"
#include "core/templates/TemplateLibrary.h"
#include "core/time/Time.h"

namespace gv {

/// A service that runs alongside the scene: physics after each fixed step, audio or rendering
/// caches around each frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void AfterFixedStep() {}
  virtual void BeforeFrame() {}
  virtual void AfterFrame() {}
};

struct EngineConfig {
  uint64_t seed = 1;
  /// Folder of authored content; empty: $GV_DATA_DIR, else the data/ folder of the source tree.
  std::string dataRoot;
  /// Optional folder whose files replace those of the same relative path under dataRoot.
  std::string overlayRoot;
  /// Folder of content the build makes from dataRoot's (sprite sheets); empty: $GV_BUILT_DATA_DIR,
  /// else the build's own content folder.
  std::string builtRoot;
  /// The preferences storage; null: an in-memory store.
  std::unique_ptr<Preferences> preferences;
  /// The device clock; null: a clock standing at 2026-01-01 00:00 UTC (reproducible runs).
  std::unique_ptr<Clock> clock;
};

/// The platform layer assembled: time and loop, random generator, input, device, preferences,
/// templates and the game scene. Constructing it installs the shared instances; destroying it
/// clears them (and every controller's SharedSlot), so a test fixture gets a fresh game each time.
/// Only one Engine exists at a time.
class Engine final : private LoopCallbacks {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  Scene& GetScene() { return *scene_; }
  ComponentRegistry& Registry() { return registry_; }
  TemplateLibrary& Templates() { return *templates_; }
  Time& GetTime() { return time_; }
  GameLoop& Loop() { return loop_; }
  Random& GetRandom() { return random_; }
  Random& GetProgressionRandom() { return progressionRandom_; }
  Input& GetInput() { return input_; }
  Device& GetDevice() { return device_; }
  Preferences& Prefs() { return *preferences_; }
  const std::string& DataRoot() const { return dataRoot_; }
  uint64_t Seed() const { return seed_; }

  template <typename T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back({std::type_index(typeid(T)), std::move(system)});
    return ref;
  }
  template <typename T>
  T* GetSystem() const {
    for (const auto& entry : systems_) {
      if (entry.type == std::type_index(typeid(T))) return static_cast<T*>(entry.system.get());
    }
    return nullptr;
  }

  /// One frame: input is taken, then the fixed steps that fit, then the frame and after-frame
  /// hooks. Returns the number of fixed steps run.
  int RunFrame(double frameSeconds);
  /// Runs whole frames of exactly one fixed step each until `seconds` of game time have passed.
  void RunFixedFrames(double seconds);
  /// One frame laid out as a recording holds it (GameLoop::RunFrameAsRecorded).
  void RunFrameAsRecorded(int64_t frameNanoseconds, int fixedSteps, bool withFrame) {
    input_.BeginFrame();
    loop_.RunFrameAsRecorded(frameNanoseconds, fixedSteps, withFrame);
  }

  /// The data folder used when none is configured.
  static std::string DefaultDataRoot();
  /// The built content folder used when none is configured.
  static std::string DefaultBuiltDataRoot();

 private:
  void FixedStep() override;
  void Frame() override;
  void AfterFrame() override;

  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<EngineSystem> system;
  };

  uint64_t seed_;
  std::string dataRoot_;
  Time time_;
  GameLoop loop_;
  Random random_;             ///< the run's stream
  Random progressionRandom_;  ///< the menus' and progression's stream
  Input input_;
  Device device_;
  std::unique_ptr<Preferences> preferences_;
  ComponentRegistry registry_;
  std::unique_ptr<TemplateLibrary> templates_;
  std::unique_ptr<Scene> scene_;
  std::vector<SystemEntry> systems_;
};

}  // namespace gv
