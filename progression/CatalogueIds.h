#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gv {

/// Catalogue ids are the decimal text of an enumeration value.
class CatalogueIds {
 public:
  static std::string Format(int value) { return std::to_string(value); }
  /// The value of an id in 0 ... count - 1; nothing (with a log line naming what) otherwise.
  static std::optional<int> Parse(std::string_view id, int count, std::string_view what);
};

}  // namespace gv
