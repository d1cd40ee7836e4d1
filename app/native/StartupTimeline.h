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

  /// Milliseconds since the process started. Safe from any thread.
  double Now() const;
  /// Notes that `step` was done at `ms` (from Now(), perhaps on another thread).
  void Add(std::string step, double ms);
  /// Notes that `step` is done now; returns Now().
  double Mark(std::string step);
  /// {"main": ms, "<step>": ms, ...} in the order noted.
  nlohmann::ordered_json Json() const;

 private:
  std::chrono::steady_clock::time_point mainEntered_;
  double mainEnteredMs_ = 0;  ///< main's start after the process's
  std::vector<std::pair<std::string, double>> steps_;
};

}  // namespace gv::native
