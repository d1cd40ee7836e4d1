#pragma once

#include "progression/AnalyticsReporter.h"
#include "services/analytics/AnalyticsController.h"

namespace gv {

/// Hands progression's events to the analytics controller, which flattens and sends them.
class AnalyticsControllerReporter final : public AnalyticsReporter {
 public:
  void ReportEvent(const std::string& fullname, const std::vector<std::string>& args) override {
    AnalyticsController::Shared().ReportEvent(fullname, args);
  }
};

}  // namespace gv
