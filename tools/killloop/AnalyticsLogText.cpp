/*
 * Splits a log into finished lines and an unfinished tail, then counts reward reports among the
 * finished lines only.
 */
#include "tools/killloop/AnalyticsLogText.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace gv::killloop {

AnalyticsLogText AnalyticsLogText::Read(const std::string& path) {
  AnalyticsLogText log;
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t start = 0;
  // For "a\nb\nc" the lines are "a" and "b" and the tail "c"; with a final break the tail is
  // empty.
  for (size_t end = bytes.find('\n'); end != std::string::npos; end = bytes.find('\n', start)) {
    log.lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  log.cut = bytes.substr(start);
  return log;
}

size_t AnalyticsLogText::RewardReports() const {
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), IsRewardReport));
}

bool AnalyticsLogText::IsRewardReport(const std::string& line) {
  // With exceptions off, text that is not JSON yields a discarded value, which is no object and so
  // no report.
  const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
  if (!entry.is_object() || !entry.contains("event") || !entry["event"].is_string()) return false;
  return entry["event"].get<std::string>().starts_with("event_reward_ad_");
}

}  // namespace gv::killloop
