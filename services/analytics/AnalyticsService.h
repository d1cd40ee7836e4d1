#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gv {

/// How the analytics service's check of what it depends on ended.
enum class AnalyticsDependencyStatus { Available = 0, UnavailableDisabled = 1, UnavailableMissing = 2 };

/// One named text parameter of an event.
using AnalyticsParameter = std::pair<std::string, std::string>;

/// The platform's analytics service as the game uses it.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  /// Checks (and where it can, fixes) what the service needs; `answer` receives the status, now
  /// or in a later frame.
  virtual void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> answer) = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;

  /// The installed service, or a local one that keeps its log in memory (a fresh one with every
  /// engine).
  static AnalyticsService& Shared();
  static void Install(AnalyticsService* service);
};

}  // namespace gv
