/*
 * Checks an address against a short list of schemes and, when one fits, hands it to xdg-open as an
 * argument of its own.
 */
#include "core/backends/XdgUrlOpener.h"

#include <array>
#include <string_view>

#include "core/backends/DetachedProcess.h"
#include "core/log/DevLog.h"

namespace gv {

namespace {
constexpr std::array<std::string_view, 3> kOpenableSchemes{"https://", "http://", "mailto:"};
}

bool XdgUrlOpener::IsOpenable(const std::string& address) {
  for (const std::string_view scheme : kOpenableSchemes) {
    if (address.size() > scheme.size() && address.starts_with(scheme)) return true;
  }
  return false;
}

bool XdgUrlOpener::Open(const std::string& address) {
  if (!IsOpenable(address)) {
    DevLog::Warning("web address \"" + address + "\"", "not an http, https or mailto address; not opened");
    return false;
  }
  return DetachedProcess::Launch({"xdg-open", address});
}

}  // namespace gv
