#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace gv::native {

/// When each step of starting the window was done, in milliseconds since the process started
/// (the kernel's start time, to its 10 ms tick, for what ran before main; the steady clock after).
class StartupTimeline {
 public:
  StartupTimeline();

  /// Notes that `step` is done now; returns when, in milliseconds since the process started.
  double Mark(std::string step);
  /// {"main": ms, "<step>": ms, ...} in the order marked.
  nlohmann::ordered_json Json() const;

 private:
  double MillisecondsNow() const;

  std::chrono::steady_clock::time_point mainEntered_;
  double mainEnteredMs_ = 0;  ///< main's start after the process's
  std::vector<std::pair<std::string, double>> steps_;
};

}  // namespace gv::native
