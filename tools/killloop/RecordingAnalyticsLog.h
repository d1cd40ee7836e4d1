#pragma once

#include <string>

#include "services/analytics/AnalyticsSink.h"
#include "tools/killloop/CommittedStates.h"

namespace gv::killloop {

/// The analytics log of the uninterrupted play: each line is noted with the store's states
/// committed so far, so a killed store and the log it left can be checked against each other.
class RecordingAnalyticsLog final : public AnalyticsSink {
 public:
  explicit RecordingAnalyticsLog(CommittedStates& states) : states_(states) {}

  void Append(const std::string& line) override { states_.AddAnalyticsLine(line); }

 private:
  CommittedStates& states_;
};

}  // namespace gv::killloop
