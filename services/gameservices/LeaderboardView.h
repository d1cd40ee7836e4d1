#pragma once

#include "core/engine/SharedSlot.h"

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
};

}  // namespace gv
