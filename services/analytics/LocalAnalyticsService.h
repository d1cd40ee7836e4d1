#pragma once

#include <memory>

#include "services/analytics/AnalyticsService.h"
#include "services/analytics/AnalyticsSink.h"

namespace gv {

/// The analytics service of a device without an outside one: every event sent while collection
/// is on becomes one JSON line in its sink, {"time": seconds since start, "event": name,
/// "parameters": {name: value, ...}}. Its dependencies are always there.
class LocalAnalyticsService final : public AnalyticsService {
 public:
  /// Writes to a bounded buffer in memory.
  LocalAnalyticsService();
  explicit LocalAnalyticsService(std::unique_ptr<AnalyticsSink> sink);

  void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> answer) override;
  void SetCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  bool CollectionEnabled() const { return collectionEnabled_; }
  AnalyticsSink& Sink() { return *sink_; }

 private:
  std::unique_ptr<AnalyticsSink> sink_;
  bool collectionEnabled_ = false;
};

}  // namespace gv
