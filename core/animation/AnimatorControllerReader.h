#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/animation/AnimatorController.h"
#include "core/templates/FieldReader.h"

namespace gv {

class AnimationLibrary;
class StateBehaviourRegistry;

/// Reads a controller file:
///   { "parameters": [ {"name": "Midair", "type": "bool"}, {"name": "Grind_Type", "type": "int", "default": 1},
///                     {"name": "Trick_Type", "type": "float"}, {"name": "Jump", "type": "trigger"} ],
///     "default": "Roll",
///     "states": [ { "name": "Roll", "clip": "board/roll", "loop": true, "speed": 1, "length": 0.8,
///                   "behaviours": [ {"type": "LandBehaviour"} ],
///                   "transitions": [ { "to": "Ollie", "conditions": [ {"parameter": "Jump"} ], "duration": 0.05 },
///                                    { "to": "Idle", "exitTime": 1, "duration": 0.2,
///                                      "conditions": [ {"parameter": "Trick_Type", "greater": 3.5} ] } ] } ],
///     "anyState": [ { "to": "Idle", "conditions": [ {"parameter": "Reset"} ], "canInterrupt": true } ] }
/// A condition names a parameter and, unless it is a trigger, one of "equals", "notEquals" (bools,
/// ints, floats), "greater" or "less" (ints, floats). "default" is the first state when absent; a
/// state's length defaults to its clip's length (1 s without a clip) and is divided by its speed.
///
/// Faulty fields are logged with file and field: a bad parameter, state, behaviour or transition
/// is left out and the rest of the controller plays. A file without a usable state gives nullptr
/// (the library then plays the fallback controller).
class AnimatorControllerReader {
 public:
  AnimatorControllerReader(FieldReader& fields, AnimationLibrary& library, const StateBehaviourRegistry& behaviours)
      : fields_(fields), library_(library), behaviours_(behaviours) {}

  std::shared_ptr<const AnimatorController> Read(const nlohmann::json& document);

 private:
  void ReadParameters(const nlohmann::json& document);
  std::optional<AnimatorParameter> ReadParameter(const nlohmann::json& object);
  /// Names first, so that transitions may lead to states further down the file. Returns the
  /// position in the file of each state kept.
  std::vector<size_t> ReadStateNames(const nlohmann::json& document);
  void ReadState(const nlohmann::json& object, AnimatorState& state);
  void ReadBehaviours(const nlohmann::json& object, AnimatorState& state);
  std::vector<AnimatorTransition> ReadTransitions(const nlohmann::json& object, std::string_view field);
  std::optional<AnimatorTransition> ReadTransition(const nlohmann::json& object);
  std::optional<AnimatorCondition> ReadCondition(const nlohmann::json& object);
  int ReadDefaultState(const nlohmann::json& document);
  void BindCurves(AnimatorState& state);

  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;

  FieldReader& fields_;
  AnimationLibrary& library_;
  const StateBehaviourRegistry& behaviours_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<std::string> bonePaths_;
};

}  // namespace gv
