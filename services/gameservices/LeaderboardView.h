#pragma once

#include "core/engine/SharedSlot.h"
#include "core/log/DevLog.h"

namespace gv {

/// The game's own leaderboard screen, for a game service that has no view of its own to show: the
/// screen that can open the list installs itself while the menus exist.
class LeaderboardView {
 public:
  virtual ~LeaderboardView() = default;
  virtual void ShowLeaderboards() = 0;

  /// The installed view, or nullptr.
  static LeaderboardView* Shared() { return SharedSlot<LeaderboardView>::Get(); }
  static void Install(LeaderboardView* view) { SharedSlot<LeaderboardView>::Install(view); }
  static void Uninstall(LeaderboardView* view) { SharedSlot<LeaderboardView>::Uninstall(view); }
  /// Shows the installed view; without one, a warning under the service's log name.
  static void ShowOrLog(const char* serviceLog) {
    if (LeaderboardView* view = Shared()) {
      view->ShowLeaderboards();
    } else {
      DevLog::Warning(serviceLog, "no leaderboard screen to show the leaderboards on");
    }
  }
};

}  // namespace gv
