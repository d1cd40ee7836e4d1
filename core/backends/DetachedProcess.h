#pragma once

#include <string>
#include <vector>

namespace gv {

/// Starts another program and lets it run on its own. The arguments go to it as they are, one
/// by one: no shell reads them, so no text inside them is ever run as a command.
class DetachedProcess {
 public:
  /// Starts arguments[0] (looked up on PATH) with the whole list as its argument vector. Returns
  /// false (logged) when it could not be started. The finished program is reaped in the
  /// background, so none is left behind as a zombie.
  static bool Launch(const std::vector<std::string>& arguments);
};

}  // namespace gv
