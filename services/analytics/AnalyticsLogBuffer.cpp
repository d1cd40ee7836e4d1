/*
 * Keeps the newest lines in a bounded queue, dropping and counting the oldest when a line arrives
 * at a full one.
 */
#include "services/analytics/AnalyticsLogBuffer.h"

#include <algorithm>

namespace gv {

// At least 1: with a capacity of 0 the first Append would pop from an empty queue.
AnalyticsLogBuffer::AnalyticsLogBuffer(size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {}

void AnalyticsLogBuffer::Append(const std::string& line) {
  if (lines_.size() == capacity_) {
    lines_.pop_front();
    ++dropped_;
  }
  lines_.push_back(line);
}

}  // namespace gv
