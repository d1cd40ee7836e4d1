/*
 * Turns each event into one line of JSON, stamped with the time since start, and hands it to the
 * sink. Events are dropped until SetCollectionEnabled(true) is called.
 */
#include "services/analytics/LocalAnalyticsService.h"

#include <nlohmann/json.hpp>

#include "core/time/Time.h"
#include "services/analytics/AnalyticsLogBuffer.h"

namespace gv {

LocalAnalyticsService::LocalAnalyticsService() : LocalAnalyticsService(std::make_unique<AnalyticsLogBuffer>()) {}

LocalAnalyticsService::LocalAnalyticsService(std::unique_ptr<AnalyticsSink> sink) : sink_(std::move(sink)) {}

void LocalAnalyticsService::CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> answer) {
  // Answers before returning, so the caller's callback runs inside this call.
  if (answer) answer(AnalyticsDependencyStatus::Available);
}

void LocalAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (!collectionEnabled_) return;
  nlohmann::ordered_json line;
  line["time"] = Time::Shared().TimeSinceStart();
  line["event"] = name;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const auto& [key, value] : parameters) values[key] = value;
  line["parameters"] = std::move(values);
  // Indent -1 keeps the object on one line, as the sink expects. Invalid UTF-8 in a name or value
  // is replaced, where the default handler would throw.
  sink_->Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace gv
