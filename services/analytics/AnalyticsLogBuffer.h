#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "services/analytics/AnalyticsSink.h"

namespace gv {

/// The analytics log kept in memory (the web page, where a tester reads it from the page's
/// state; the simulator): the newest lines, the oldest dropped once the buffer is full.
class AnalyticsLogBuffer final : public AnalyticsSink {
 public:
  static constexpr size_t kDefaultCapacity = 500;

  explicit AnalyticsLogBuffer(size_t capacity = kDefaultCapacity);

  void Append(const std::string& line) override;

  /// The kept lines, oldest first.
  std::vector<std::string> Lines() const { return {lines_.begin(), lines_.end()}; }
  /// Lines dropped to stay within the capacity.
  size_t Dropped() const { return dropped_; }

 private:
  size_t capacity_;
  std::deque<std::string> lines_;
  size_t dropped_ = 0;
};

}  // namespace gv
