#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

/// A flat store of text values by text key, the shape of a browser's local storage. Each call is
/// one atomic operation of the store: a write either lands whole or not at all. Writes and removals
/// report false when the store refused them (full, blocked by the browser, unavailable).
class KeyValueStorage {
 public:
  virtual ~KeyValueStorage() = default;

  /// Every key the store holds, in no particular order. Empty when the store cannot be read.
  virtual std::vector<std::string> Keys() const = 0;
  virtual std::optional<std::string> Read(std::string_view key) const = 0;
  virtual bool Write(std::string_view key, std::string_view value) = 0;
  virtual bool Remove(std::string_view key) = 0;
};

}  // namespace gv
