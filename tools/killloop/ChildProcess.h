#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace gv::killloop {

/// A program started with its output thrown away, for the kill loop to kill or wait for.
class ChildProcess {
 public:
  /// Starts `arguments[0]` with the rest as its arguments, reading `input`; Started() says
  /// whether it did.
  explicit ChildProcess(const std::vector<std::string>& arguments, const std::string& input = "/dev/null");
  /// A child still running is killed and reaped: none outlives the loop.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  /// Sends SIGKILL; returns whether the child was still running to receive it (it is reaped).
  bool Kill();
  /// Waits up to `limit` for the child to exit; returns its exit status, or nothing when it was
  /// killed by a signal or ran past the limit (then it is killed).
  std::optional<int> Wait(std::chrono::milliseconds limit);

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
};

}  // namespace gv::killloop
