#pragma once

#include <string>

#include "core/engine/SharedSlot.h"
#include "core/log/DevLog.h"

namespace gv {

/// Opens a page of the platform's app store (the app's own page, for a review). A front end with
/// a browser or a store installs one; without one, asking is a log line and nothing opens.
class StorePageOpener {
 public:
  virtual ~StorePageOpener() = default;
  virtual void OpenStorePage(const std::string& link) = 0;

  /// The installed opener, or nullptr.
  static StorePageOpener* Shared() { return SharedSlot<StorePageOpener>::Get(); }
  /// Opens link with the installed opener; without one, a log line says it is not opened.
  static void Open(const std::string& link) {
    if (StorePageOpener* opener = Shared()) {
      opener->OpenStorePage(link);
    } else {
      DevLog::Warning("store page", "no store on this platform; " + link + " is not opened");
    }
  }
  static void Install(StorePageOpener* opener) { SharedSlot<StorePageOpener>::Install(opener); }
};

}  // namespace gv
