#pragma once

#include "core/backends/KeyValueStorage.h"

namespace gv {

/// The page's window.localStorage (web build only). Every call catches what the browser throws:
/// a storage blocked by privacy settings reads as empty and refuses writes, a full quota refuses
/// the write that did not fit.
class BrowserLocalStorage final : public KeyValueStorage {
 public:
  std::vector<std::string> Keys() const override;
  std::optional<std::string> Read(std::string_view key) const override;
  bool Write(std::string_view key, std::string_view value) override;
  bool Remove(std::string_view key) override;
};

}  // namespace gv
