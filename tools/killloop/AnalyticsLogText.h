#pragma once

#include <string>
#include <vector>

namespace gv::killloop {

/// The analytics log file as a reader finds it: the lines that end with their line break, and
/// what follows the last break (the start of a line a kill cut short, or nothing).
struct AnalyticsLogText {
  std::vector<std::string> lines;
  std::string cut;

  /// Reads `path`; a missing file is an empty log.
  static AnalyticsLogText Read(const std::string& path);
  /// How many of the lines report a rewarded ad's reward.
  size_t RewardReports() const;
  /// Whether `line` is a rewarded ad's reward report.
  static bool IsRewardReport(const std::string& line);
};

}  // namespace gv::killloop
