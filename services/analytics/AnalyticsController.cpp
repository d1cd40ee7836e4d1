/*
 * Sends the game's events to the analytics service, but only once that service has been found
 * ready. Initialize starts the dependency check, and its answer turns collection on and stores the
 * service in `app`, which opens the way for ReportEvent. Each event then passes the consent check,
 * is flattened into one name and is logged. Initialize has to be called first, because events
 * reported before `app` is set are lost.
 */
#include "services/analytics/AnalyticsController.h"

#include "core/engine/LazyShared.h"
#include "core/log/DevLog.h"
#include "persistence/SettingsData.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsService.h"

namespace gv {

namespace {
std::string_view DependencyStatusName(AnalyticsDependencyStatus status) {
  switch (status) {
    case AnalyticsDependencyStatus::Available: return "Available";
    case AnalyticsDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case AnalyticsDependencyStatus::UnavailableMissing: return "UnavailableMissing";
  }
  return "Unknown";
}
}  // namespace

void Analytics::ReportEvent(std::string_view fullname, const std::vector<std::string>& args) {
  AnalyticsController::Shared().ReportEvent(fullname, args);
}

AnalyticsController& AnalyticsController::Shared() { return *LazyShared<AnalyticsController>::Get(); }

void AnalyticsController::Initialize() {
  AnalyticsService& service = AnalyticsService::Shared();
  // The answer may come in a later frame; it only records whether analytics may be used.
  service.CheckAndFixDependencies([&service](AnalyticsDependencyStatus status) {
    // Looked up when the answer comes, not captured, since that may be a later frame; with no
    // controller there the answer is ignored.
    AnalyticsController* controller = LazyShared<AnalyticsController>::Existing();
    if (controller == nullptr) return;
    if (status != AnalyticsDependencyStatus::Available) {
      DevLog::Warning("analytics", "could not resolve all dependencies: " + std::string(DependencyStatusName(status)));
      return;
    }
    service.SetCollectionEnabled(true);
    controller->app = &service;
  });
}

std::string AnalyticsController::EventName(std::string_view fullname, const std::vector<std::string>& args) {
  std::string name = "event_";
  name += fullname;
  for (const std::string& arg : args) name += "_" + arg;
  // "buy_upgrade" with "jet-pack" and "2" becomes "event_buy_upgrade_jet_pack_2".
  for (char& c : name) {
    if (c == '-' || c == ' ') c = '_';
  }
  // The limit counts the "event_" prefix too, which leaves 33 characters for the name and its
  // arguments.
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  return name;
}

bool AnalyticsController::HasConsent() { return !SettingsData::Shared()->ShouldVerifyAnalyticsForNewUser.Value(); }

void AnalyticsController::ReportEvent(std::string_view fullname, const std::vector<std::string>& args) {
  // Consent is read again for each event, so withdrawing it stops reporting without another
  // Initialize.
  if (app == nullptr || !HasConsent()) return;
  const std::string name = EventName(fullname, args);
  app->LogEvent(name, {{"data", "none"}});
  DevLog::Trace("event: " + name);
}

}  // namespace gv
