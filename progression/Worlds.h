#pragma once

#include <string>
#include <string_view>

#include "run/tuning/TuningEnums.h"

namespace gv {

/// The worlds the course can be built in; World1 ("world_1", free) is the only one.
struct Worlds {
  using Type = WorldType;

  /// "world_1"; empty text (with a log line) for any other value.
  static std::string GetID(Type world);
  /// World1 for every id; an id other than "world_1" is logged.
  static Type GetWorldType(std::string_view worldID);
  /// 0; -1 (with a log line) for any other value.
  static int GetPrice(Type world);
};

}  // namespace gv
