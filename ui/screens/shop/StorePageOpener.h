#pragma once

#include <string>

#include "core/engine/SharedSlot.h"

namespace gv {

/// Opens a page of the platform's app store (the app's own page, for a review). A front end with
/// a browser or a store installs one; without one, asking is a log line and nothing opens.
class StorePageOpener {
 public:
  virtual ~StorePageOpener() = default;
  virtual void OpenStorePage(const std::string& link) = 0;

  /// The installed opener, or nullptr.
  static StorePageOpener* Shared() { return SharedSlot<StorePageOpener>::Get(); }
  static void Install(StorePageOpener* opener) { SharedSlot<StorePageOpener>::Install(opener); }
};

}  // namespace gv
