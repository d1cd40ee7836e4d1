#pragma once

#include "core/engine/SharedSlot.h"

namespace gv {

/// Answers whether the skater of the run being played (the main run or the tutorial, whichever
/// is selected) is rolling. One-shot sound effects sound only then, so a rival's crash after the
/// player's own run ended stays silent. The run's scene controller installs itself.
class RunActivity {
 public:
  virtual ~RunActivity() = default;
  virtual bool IsSkaterRunning() const = 0;

  /// The installed answer; nullptr when no run is set up (then no run is in progress).
  static RunActivity* Shared() { return SharedSlot<RunActivity>::Get(); }
  static void Install(RunActivity* activity) { SharedSlot<RunActivity>::Install(activity); }
  static void Uninstall(RunActivity* activity) { SharedSlot<RunActivity>::Uninstall(activity); }
};

}  // namespace gv
