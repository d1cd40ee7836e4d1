#pragma once

#include <string>
#include <vector>

namespace gv {

/// Where progression sends its analytics events: an event name and its arguments, which the
/// analytics controller flattens into one name. Until that controller is installed a
/// RecordingAnalyticsReporter keeps the events.
class AnalyticsReporter {
 public:
  virtual ~AnalyticsReporter() = default;
  virtual void ReportEvent(const std::string& fullname, const std::vector<std::string>& args) = 0;

  /// The installed reporter, or a recording one (a fresh one with every engine).
  static AnalyticsReporter& Shared();
  static void Install(AnalyticsReporter* reporter);
};

}  // namespace gv
