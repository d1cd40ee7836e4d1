#pragma once

#include <string>

namespace gv {

/// Where the local analytics service writes what it sends: one JSON object per line.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  /// Appends one line (without its line break).
  virtual void Append(const std::string& line) = 0;
};

}  // namespace gv
