/*
 * Stores reported events in a public list instead of sending them; two events compare equal only
 * when the name and all arguments match, in the same order.
 */
#pragma once

#include <string>
#include <vector>

#include "progression/AnalyticsReporter.h"

namespace gv {

struct AnalyticsEvent {
  std::string fullname;
  std::vector<std::string> args;
  bool operator==(const AnalyticsEvent&) const = default;
};

/// Keeps every event in the order reported.
class RecordingAnalyticsReporter final : public AnalyticsReporter {
 public:
  void ReportEvent(const std::string& fullname, const std::vector<std::string>& args) override {
    events.push_back({fullname, args});
  }

  std::vector<AnalyticsEvent> events;
};

}  // namespace gv
