/*
 * Builds an AnimatorController from a parsed JSON document, resolving the names in it to indices
 * on the way. Read works in a fixed order: parameters, then the names of the states, then their
 * contents, then the any-state transitions and the default state. Conditions need the finished
 * parameter list and transitions need the finished state names, so that order cannot be swapped.
 * The results gather in the reader's members and are moved into the controller at the end. Each
 * nested entry pushes its place in the file onto fields_ and pops it afterwards, so the two calls
 * must stay balanced on every return path.
 */
#include "core/animation/AnimatorControllerReader.h"

#include <algorithm>

#include "core/animation/AnimationLibrary.h"
#include "core/animation/ParameterKey.h"
#include "core/animation/StateBehaviourRegistry.h"

namespace gv {

using nlohmann::json;

namespace {

// Ties a JSON field of a condition to the test it stands for. TriggerSet has no entry, since a
// trigger is tested without a comparison field.
struct Comparison {
  std::string_view field;
  ConditionKind kind;
};
constexpr Comparison kComparisons[] = {{"equals", ConditionKind::Equals},
                                       {"notEquals", ConditionKind::NotEquals},
                                       {"greater", ConditionKind::Greater},
                                       {"less", ConditionKind::Less}};

// Gives one step of a field path: "states" and 2 become "states[2]".
std::string Indexed(std::string_view field, size_t i) { return std::string(field) + "[" + std::to_string(i) + "]"; }

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerReader::Read(const json& document) {
  ReadParameters(document);
  const std::vector<size_t> stateEntries = ReadStateNames(document);
  if (states_.empty()) {
    fields_.Error("states", "the controller has no usable state");
    return nullptr;
  }
  // The pointer cannot be null here: states_ only gets entries when the document has a "states"
  // list.
  const json& stateList = *FieldReader::Member(document, "states");
  // Rejected entries make the two numberings differ. If entry 1 of the file has no name,
  // states_[1] is filled from entry 2, and its errors are logged under "states[2]". states_ no
  // longer grows in this loop, so the reference handed to ReadState stays valid.
  for (size_t i = 0; i < states_.size(); ++i) {
    fields_.PushPath(Indexed("states", stateEntries[i]));
    ReadState(stateList[stateEntries[i]], states_[i]);
    fields_.PopPath();
  }
  std::vector<AnimatorTransition> anyState = ReadTransitions(document, "anyState");
  const int defaultState = ReadDefaultState(document);
  return std::make_shared<const AnimatorController>(fields_.File(), std::move(parameters_), std::move(states_),
                                                    std::move(anyState), defaultState, std::move(bonePaths_));
}

void AnimatorControllerReader::ReadParameters(const json& document) {
  const json* list = FieldReader::Member(document, "parameters");
  if (list == nullptr) return;
  if (!list->is_array()) {
    fields_.Error("parameters", "expected a list of parameters");
    return;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    fields_.PushPath(Indexed("parameters", i));
    // The position in parameters_ becomes the parameter's index in conditions and in each state
    // machine's values, so rejected entries must not take up a slot.
    if (auto parameter = ReadParameter((*list)[i])) parameters_.push_back(std::move(*parameter));
    fields_.PopPath();
  }
}

std::optional<AnimatorParameter> AnimatorControllerReader::ReadParameter(const json& object) {
  AnimatorParameter parameter;
  if (!fields_.Read(object, "name", parameter.name) || parameter.name.empty()) {
    fields_.Error("name", "parameter without a name; left out");
    return std::nullopt;
  }
  // Tested before the id, because equal names also have equal ids and would otherwise be reported
  // as a clash between two names.
  if (FindParameter(parameter.name) >= 0) {
    fields_.Error("name", "a second parameter \"" + parameter.name + "\"; left out");
    return std::nullopt;
  }
  parameter.id = ParameterKey::Hash(parameter.name);
  // Two different names can hash to the same 32-bit id. AnimatorController::FindParameter knows
  // only the id and could not tell them apart, so the later parameter is refused.
  const auto clash = std::find_if(parameters_.begin(), parameters_.end(),
                                  [&parameter](const AnimatorParameter& p) { return p.id == parameter.id; });
  if (clash != parameters_.end()) {
    fields_.Error("name", "\"" + parameter.name + "\" has the same id as \"" + clash->name + "\"; rename one. Left out");
    return std::nullopt;
  }
  if (FieldReader::Member(object, "type") == nullptr) {
    fields_.Error("type", "parameter \"" + parameter.name + "\" has no type (bool, int, float or trigger); left out");
    return std::nullopt;
  }
  if (!fields_.ReadEnum(object, "type", parameter.type, ParameterTypeNames())) return std::nullopt;

  // Each kind is read as its own C++ type and then widened to the double that all kinds share; a
  // bool or trigger default of true becomes 1.0.
  switch (parameter.type) {
    case ParameterType::Bool:
    case ParameterType::Trigger: {
      bool value = false;
      fields_.Read(object, "default", value);
      parameter.defaultValue = value ? 1.0 : 0.0;
      break;
    }
    case ParameterType::Int: {
      int value = 0;
      fields_.Read(object, "default", value);
      parameter.defaultValue = value;
      break;
    }
    case ParameterType::Float: {
      float value = 0.0f;
      fields_.Read(object, "default", value);
      parameter.defaultValue = value;
      break;
    }
  }
  return parameter;
}

std::vector<size_t> AnimatorControllerReader::ReadStateNames(const json& document) {
  std::vector<size_t> entries;
  const json* list = FieldReader::Member(document, "states");
  if (list == nullptr) return entries;
  if (!list->is_array()) {
    fields_.Error("states", "expected a list of states");
    return entries;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    fields_.PushPath(Indexed("states", i));
    const json& object = (*list)[i];
    std::string name;
    if (!object.is_object() || !fields_.Read(object, "name", name) || name.empty()) {
      fields_.Error("name", "state without a name; left out");
    } else if (FindState(name) >= 0) {
      // The first state of a name wins, which keeps FindState unambiguous for transitions and the
      // default state.
      fields_.Error("name", "a second state \"" + name + "\"; left out");
    } else {
      // Only the name is set for now; ReadState fills in the rest. states_ and entries grow
      // together, so the same index in both refers to one state.
      states_.emplace_back().name = std::move(name);
      entries.push_back(i);
    }
    fields_.PopPath();
  }
  return entries;
}

void AnimatorControllerReader::ReadState(const json& object, AnimatorState& state) {
  std::string clipName;
  if (fields_.Read(object, "clip", clipName)) {
    state.clip = library_.Clip(clipName);
    if (!state.clip) fields_.Error("clip", "clip \"" + clipName + "\" cannot be read; the state holds the rest pose");
  }
  fields_.Read(object, "loop", state.loop);

  // The length must end up above 0, since the state machine divides by it to get normalized time.
  // A clip without a positive length therefore counts as 1 s, like no clip.
  float length = state.clip && state.clip->Length() > 0.0f ? state.clip->Length() : 1.0f;
  // Read into a separate variable, so that a refused value leaves the fallback in length
  // untouched.
  float authored = length;
  if (fields_.Read(object, "length", authored)) {
    if (authored > 0.0f) {
      length = authored;
    } else {
      fields_.Error("length", "must be above 0 seconds; the clip's length is used");
    }
  }
  float speed = 1.0f;
  // Written as a negated comparison, which refuses NaN along with 0 and negative values.
  if (fields_.Read(object, "speed", speed) && !(speed > 0.0f)) {
    fields_.Error("speed", "must be above 0; 1 is used");
    speed = 1.0f;
  }
  // A length of 0.8 s at speed 2 gives 0.4 s per play-through. The state machine stretches the
  // clip to fit: after 0.2 s the state is at normalized time 0.5, which is 0.6 s into a 1.2 s
  // clip.
  state.length = length / speed;

  ReadBehaviours(object, state);
  state.transitions = ReadTransitions(object, "transitions");
  BindCurves(state);
}

void AnimatorControllerReader::ReadBehaviours(const json& object, AnimatorState& state) {
  const json* list = FieldReader::Member(object, "behaviours");
  if (list == nullptr) return;
  if (!list->is_array()) {
    fields_.Error("behaviours", "expected a list of behaviours");
    return;
  }
  // The order in the file is kept and is the order in which the state machine calls the
  // behaviours.
  for (size_t i = 0; i < list->size(); ++i) {
    fields_.PushPath(Indexed("behaviours", i));
    const json& entry = (*list)[i];
    std::string type;
    if (!entry.is_object() || !fields_.Read(entry, "type", type)) {
      // Create gets the whole entry, so a behaviour can have fields of its own, and runs while the
      // entry's path is pushed. A null result is reported as an unknown type.
      fields_.Error("type", "behaviour without a type; left out");
    } else if (auto behaviour = behaviours_.Create(type, entry, fields_)) {
      state.behaviours.push_back(std::move(behaviour));
    } else {
      fields_.Error("type", "unknown behaviour type \"" + type + "\"; left out");
    }
    fields_.PopPath();
  }
}

// Serves both a state's own "transitions" and the document's "anyState". The authored order is
// kept because the state machine takes the first transition that passes.
std::vector<AnimatorTransition> AnimatorControllerReader::ReadTransitions(const json& object, std::string_view field) {
  std::vector<AnimatorTransition> transitions;
  const json* list = FieldReader::Member(object, field);
  if (list == nullptr) return transitions;
  if (!list->is_array()) {
    fields_.Error(field, "expected a list of transitions");
    return transitions;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    fields_.PushPath(Indexed(field, i));
    if (auto transition = ReadTransition((*list)[i])) {
      transitions.push_back(std::move(*transition));
    } else {
      // ReadTransition has already logged the cause; this line adds the consequence, under the
      // path of the whole transition.
      fields_.Error("", "transition left out");
    }
    fields_.PopPath();
  }
  return transitions;
}

std::optional<AnimatorTransition> AnimatorControllerReader::ReadTransition(const json& object) {
  AnimatorTransition transition;
  std::string to;
  if (!object.is_object() || !fields_.Read(object, "to", to)) {
    fields_.Error("to", "expected the name of the destination state");
    return std::nullopt;
  }
  // Finds states further down the file too, since ReadStateNames has collected all the names by
  // now.
  transition.to = FindState(to);
  if (transition.to < 0) {
    fields_.Error("to", "unknown state \"" + to + "\"");
    return std::nullopt;
  }

  if (const json* list = FieldReader::Member(object, "conditions")) {
    if (!list->is_array()) {
      fields_.Error("conditions", "expected a list of conditions");
      return std::nullopt;
    }
    for (size_t i = 0; i < list->size(); ++i) {
      fields_.PushPath(Indexed("conditions", i));
      auto condition = ReadCondition((*list)[i]);
      // Popped before the early return below, or later errors would carry this condition's path.
      fields_.PopPath();
      // One bad condition drops the whole transition. Leaving out just the condition would let the
      // transition pass in cases the file meant to exclude.
      if (!condition) return std::nullopt;
      transition.conditions.push_back(*condition);
    }
  }

  float exitTime = 0.0f;
  if (fields_.Read(object, "exitTime", exitTime)) {
    if (exitTime < 0.0f) {
      fields_.Error("exitTime", "must be 0 or more (a normalized time)");
      return std::nullopt;
    }
    transition.exitTime = exitTime;
  }
  // Passes treats an empty list of conditions as fulfilled, so without an exit time nothing would
  // hold the transition back.
  if (transition.conditions.empty() && !transition.exitTime) {
    fields_.Error("", "needs conditions or an exit time, or it would be taken at once every time");
    return std::nullopt;
  }
  if (fields_.Read(object, "duration", transition.duration) && transition.duration < 0.0f) {
    fields_.Error("duration", "must be 0 or more seconds; 0 is used");
    transition.duration = 0.0f;
  }
  fields_.Read(object, "canInterrupt", transition.canInterrupt);
  fields_.Read(object, "canTransitionToSelf", transition.canTransitionToSelf);
  return transition;
}

std::optional<AnimatorCondition> AnimatorControllerReader::ReadCondition(const json& object) {
  std::string name;
  if (!object.is_object() || !fields_.Read(object, "parameter", name)) {
    fields_.Error("parameter", "expected the name of a parameter");
    return std::nullopt;
  }
  AnimatorCondition condition;
  condition.parameter = FindParameter(name);
  if (condition.parameter < 0) {
    fields_.Error("parameter", "unknown parameter \"" + name + "\"");
    return std::nullopt;
  }
  const ParameterType type = parameters_[static_cast<size_t>(condition.parameter)].type;

  // Remembers the last comparison field found and counts them all. {"parameter": "Trick_Type",
  // "greater": 3.5} gives a count of 1 and Greater. With a "less" beside it the count is 2 and the
  // condition is refused; a range takes two conditions in the transition's list.
  const Comparison* comparison = nullptr;
  int comparisons = 0;
  for (const Comparison& c : kComparisons) {
    if (FieldReader::Member(object, c.field) != nullptr) {
      comparison = &c;
      ++comparisons;
    }
  }
  if (type == ParameterType::Trigger) {
    // A count above 0 also means that comparison is not null, so its field can be named in the
    // message.
    if (comparisons > 0) {
      fields_.Error(comparison->field, "trigger \"" + name + "\" is tested by naming it alone");
      return std::nullopt;
    }
    condition.kind = ConditionKind::TriggerSet;
    return condition;
  }
  if (comparisons != 1) {
    fields_.Error("", "condition on \"" + name + "\" needs exactly one of equals, notEquals, greater, less");
    return std::nullopt;
  }
  condition.kind = comparison->kind;
  switch (type) {
    case ParameterType::Bool: {
      bool value = false;
      if (condition.kind == ConditionKind::Greater || condition.kind == ConditionKind::Less) {
        fields_.Error(comparison->field, "bool \"" + name + "\" can only be compared with equals or notEquals");
        return std::nullopt;
      }
      if (!fields_.Read(object, comparison->field, value)) return std::nullopt;
      // The same 1 and 0 that bool defaults are stored as, so Holds can compare exactly: "equals":
      // true passes for a value of 1.0.
      condition.threshold = value ? 1.0 : 0.0;
      return condition;
    }
    case ParameterType::Int: {
      int value = 0;
      if (!fields_.Read(object, comparison->field, value)) return std::nullopt;
      condition.threshold = value;
      return condition;
    }
    // Only floats get here, since triggers returned above. Defaults and thresholds both pass
    // through float before widening, so 0.1 authored in both places compares equal; reading one of
    // them as double would break that.
    default: {
      float value = 0.0f;
      if (!fields_.Read(object, comparison->field, value)) return std::nullopt;
      condition.threshold = value;
      return condition;
    }
  }
}

int AnimatorControllerReader::ReadDefaultState(const json& document) {
  std::string name;
  // Index 0 is valid as a fallback because Read has already given up on a controller without
  // states.
  if (!fields_.Read(document, "default", name)) return 0;
  const int index = FindState(name);
  if (index < 0) {
    fields_.Error("default", "unknown state \"" + name + "\"; the first state is used");
    return 0;
  }
  return index;
}

// Gives each distinct bone path one index across all states. If bonePaths_ holds "hip" and "knee"
// and the clip's curves animate "knee" and "foot", "foot" is appended as index 2 and boneOfCurve
// becomes {1, 2}. Without a clip it stays empty.
void AnimatorControllerReader::BindCurves(AnimatorState& state) {
  if (!state.clip) return;
  for (const BoneCurve& curve : state.clip->Curves()) {
    auto it = std::find(bonePaths_.begin(), bonePaths_.end(), curve.path);
    // Inserting may move the vector's storage, so the iterator is replaced by the one insert
    // returns before the index is taken from it.
    if (it == bonePaths_.end()) it = bonePaths_.insert(bonePaths_.end(), curve.path);
    state.boneOfCurve.push_back(static_cast<int>(it - bonePaths_.begin()));
  }
}

// Sees just the parameters accepted so far, which is what lets ReadParameter use it to detect a
// repeated name.
int AnimatorControllerReader::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorControllerReader::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace gv
