/*
 * Stores a finished controller and answers lookups on it. The constructor takes over the prepared
 * lists and adds a table of parameter ids that FindParameter searches, while FindState scans the
 * states by name. Both return indices into the stored lists, which stay valid because the lists do
 * not change after construction.
 */
#include "core/animation/AnimatorController.h"

#include <algorithm>

#include "core/log/DevLog.h"

namespace gv {

AnimatorController::AnimatorController(std::string source, std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorState> states, std::vector<AnimatorTransition> anyState,
                                       int defaultState, std::vector<std::string> bonePaths)
    : source_(std::move(source)),
      parameters_(std::move(parameters)),
      states_(std::move(states)),
      anyState_(std::move(anyState)),
      defaultState_(defaultState),
      bonePaths_(std::move(bonePaths)) {
  parameterIds_.reserve(parameters_.size());
  for (size_t i = 0; i < parameters_.size(); ++i) parameterIds_.emplace_back(parameters_[i].id, static_cast<int>(i));
  // Pairs order by id first; FindParameter's binary search depends on this.
  std::sort(parameterIds_.begin(), parameterIds_.end());
}

std::shared_ptr<const AnimatorController> AnimatorController::MakeFallback(std::string source) {
  std::vector<AnimatorState> states(1);
  states[0].name = "Idle";
  states[0].loop = true;
  return std::make_shared<const AnimatorController>(std::move(source), std::vector<AnimatorParameter>{},
                                                    std::move(states), std::vector<AnimatorTransition>{}, 0,
                                                    std::vector<std::string>{});
}

int AnimatorController::FindParameter(uint32_t id) const {
  // Index -1 sorts before every stored index, so the search lands on the entry of that id if there
  // is one. With entries (5, 2) and (9, 0), id 5 finds (5, 2) and gives 2; id 7 stops at (9, 0),
  // whose id differs, and gives -1.
  const auto it = std::lower_bound(parameterIds_.begin(), parameterIds_.end(), std::pair<uint32_t, int>{id, -1});
  return it != parameterIds_.end() && it->first == id ? it->second : -1;
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void AnimatorController::ReportOnce(std::string_view where, std::string_view what) const {
  std::string line;
  line.append(where).append(": ").append(what);
  if (reported_.insert(line).second) DevLog::Error(line);
}

}  // namespace gv
