#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/animation/AnimationClip.h"
#include "core/animation/StateBehaviour.h"

namespace gv {

enum class ParameterType : uint8_t { Bool = 0, Int = 1, Float = 2, Trigger = 3 };

/// The names controller files use for the parameter kinds, indexed by ParameterType.
inline const std::vector<std::string_view>& ParameterTypeNames() {
  static const std::vector<std::string_view> names = {"bool", "int", "float", "trigger"};
  return names;
}

struct AnimatorParameter {
  std::string name;
  uint32_t id = 0;  ///< ParameterKey::Hash(name)
  ParameterType type = ParameterType::Bool;
  /// Bools and triggers hold 0 or 1, ints hold whole numbers; a double holds every int and float
  /// exactly, so one representation serves all four kinds.
  double defaultValue = 0.0;
};

enum class ConditionKind : uint8_t { TriggerSet = 0, Equals = 1, NotEquals = 2, Greater = 3, Less = 4 };

/// One test of a parameter; a transition is taken only when all of its conditions hold.
struct AnimatorCondition {
  int parameter = 0;  ///< index into the controller's parameters
  ConditionKind kind = ConditionKind::TriggerSet;
  double threshold = 0.0;  ///< compared value (1 or 0 for bools); unused for triggers

  bool Holds(double value) const {
    switch (kind) {
      case ConditionKind::TriggerSet: return value != 0.0;
      case ConditionKind::Equals: return value == threshold;
      case ConditionKind::NotEquals: return value != threshold;
      case ConditionKind::Greater: return value > threshold;
      case ConditionKind::Less: return value < threshold;
    }
    return false;
  }
};

struct AnimatorTransition {
  int to = 0;  ///< index of the destination state
  std::vector<AnimatorCondition> conditions;
  /// Normalized time of the current state the transition waits for. On a looping state a value
  /// below 1 is met once per loop, in the update that passes it; otherwise it is met from then on.
  std::optional<float> exitTime;
  float duration = 0.0f;     ///< seconds of crossfade in animator time; 0 switches at once
  bool canInterrupt = false; ///< also taken while another transition blends, cutting that one short
  /// Any-state transitions only: may restart the state they lead to when it is already playing.
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  ///< may be empty: the state holds the rest pose
  float length = 1.0f;  ///< seconds per play-through at playback speed 1 (> 0)
  bool loop = false;
  std::vector<int> boneOfCurve;  ///< clip curve i animates the controller's bone boneOfCurve[i]
  std::vector<AnimatorTransition> transitions;  ///< tried in order; the first that passes is taken
  /// Authored behaviours; each animator plays its own copies of them.
  std::vector<std::unique_ptr<StateBehaviour>> behaviours;
};

/// A state machine authored under data/animation: parameters with defaults, states with clips,
/// transitions and behaviours. Immutable once read and shared by every animator that plays it;
/// per-animator state lives in the Animator.
class AnimatorController {
 public:
  AnimatorController(std::string source, std::vector<AnimatorParameter> parameters, std::vector<AnimatorState> states,
                     std::vector<AnimatorTransition> anyState, int defaultState, std::vector<std::string> bonePaths);

  /// The stand-in for a controller that cannot be read: no parameters and a single looping state
  /// "Idle" of 1 s without a clip.
  static std::shared_ptr<const AnimatorController> MakeFallback(std::string source);

  /// The file it was read from (for log lines).
  const std::string& Source() const { return source_; }
  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimatorState>& States() const { return states_; }
  /// Transitions tried from whatever state plays, before that state's own.
  const std::vector<AnimatorTransition>& AnyStateTransitions() const { return anyState_; }
  int DefaultState() const { return defaultState_; }
  /// Every bone path the clips of the states animate, each once.
  const std::vector<std::string>& BonePaths() const { return bonePaths_; }

  /// Index of the parameter with that id, or -1.
  int FindParameter(uint32_t id) const;
  /// Index of the state with that name, or -1.
  int FindState(std::string_view name) const;

  /// Writes "<where>: <what>" to the development log unless this controller wrote that line
  /// before. Faults of the content (a bone a model lacks, a parameter the game sets that the
  /// controller lacks) are then reported once per model, however many copies of the model come
  /// and go in a run (rivals do, all run long).
  void ReportOnce(std::string_view where, std::string_view what) const;

 private:
  std::string source_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> anyState_;
  int defaultState_;
  std::vector<std::string> bonePaths_;
  std::vector<std::pair<uint32_t, int>> parameterIds_;  ///< (id, index), sorted by id
  mutable std::set<std::string, std::less<>> reported_;  ///< log lines already written
};

}  // namespace gv
