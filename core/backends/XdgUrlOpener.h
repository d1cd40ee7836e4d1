#pragma once

#include <string>

namespace gv {

/// Opens web addresses in the desktop's browser through xdg-open, started without a shell.
class XdgUrlOpener {
 public:
  /// Opens an http, https or mailto address; anything else (which xdg-open might read as an
  /// option or a local file) is logged and not opened. False when nothing was started.
  static bool Open(const std::string& address);
  /// Whether an address is one Open passes on.
  static bool IsOpenable(const std::string& address);
};

}  // namespace gv
