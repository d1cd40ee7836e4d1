#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/animation/AnimationSystem.h"
#include "core/animation/Animator.h"
#include "core/animation/StateBehaviour.h"
#include "core/engine/Engine.h"
#include "core/log/DevLog.h"

namespace gv::testing {

/// One behaviour call as a Probe saw it.
struct ProbeCall {
  std::string event;  ///< "enter", "update" or "exit"
  std::string state;
  float time = 0.0f;
  float length = 0.0f;

  bool operator==(const ProbeCall& o) const {
    return event == o.event && state == o.state && std::abs(time - o.time) < 1e-5f &&
           std::abs(length - o.length) < 1e-5f;
  }
  friend std::ostream& operator<<(std::ostream& out, const ProbeCall& c) {
    return out << c.event << " " << c.state << " t=" << c.time << " length=" << c.length;
  }
};

/// Records every call it receives into the fixture's list.
class Probe final : public StateBehaviourOf<Probe> {
 public:
  static constexpr std::string_view kTypeName = "Probe";
  static inline std::vector<ProbeCall>* calls = nullptr;

  void OnStateEnter(Animator&, const StateInfo& s) override { Record("enter", s); }
  void OnStateUpdate(Animator&, const StateInfo& s) override { Record("update", s); }
  void OnStateExit(Animator&, const StateInfo& s) override { Record("exit", s); }

 private:
  static void Record(const char* event, const StateInfo& s) {
    if (calls != nullptr) calls->push_back({event, std::string(s.name), s.time, s.length});
  }
};

/// An engine with the animation system, and models to animate: a root node "Model" carrying the
/// Animator, with bones below it.
class AnimationTest : public ::testing::Test {
 protected:
  /// Steps of exactly representable length keep expected times exact.
  static constexpr float kStep = 0.125f;

  explicit AnimationTest(EngineConfig config = {})
      : engine(std::move(config)), system(engine.AddSystem(std::make_unique<AnimationSystem>(engine))) {
    DevLog::Clear();
    system.Behaviours().Register<Probe>();
    Probe::calls = &calls;
  }
  ~AnimationTest() override { Probe::calls = nullptr; }

  std::shared_ptr<const AnimatorController> Controller(std::string_view json, std::string_view name = "test") {
    return system.Library().AddControllerFromText(name, json);
  }

  /// A model with bones at the given paths ("Deck", "Deck/Truck") and an Animator playing json.
  Animator& MakeModel(std::string_view json, const std::vector<std::string>& bones = {"Deck"},
                      const std::string& name = "Model") {
    return MakeModel(Controller(json), bones, name);
  }
  Animator& MakeModel(std::shared_ptr<const AnimatorController> controller,
                      const std::vector<std::string>& bones = {"Deck"}, const std::string& name = "Model") {
    Node& root = engine.GetScene().CreateNode(name);
    for (const std::string& path : bones) {
      const size_t slash = path.rfind('/');
      Node* parent = slash == std::string::npos ? &root : root.Find(path.substr(0, slash));
      engine.GetScene().CreateNode(slash == std::string::npos ? path : path.substr(slash + 1), parent);
    }
    Animator& animator = root.AddComponent<Animator>();
    animator.SetController(std::move(controller));
    return animator;
  }

  static void Step(Animator& animator, int updates = 1) {
    for (int i = 0; i < updates; ++i) animator.Update(kStep);
  }
  static std::string_view StateOf(const Animator& animator) { return animator.CurrentStateInfo().name; }

  Engine engine;
  AnimationSystem& system;
  std::vector<ProbeCall> calls;
};

}  // namespace gv::testing
