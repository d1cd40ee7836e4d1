#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "services/analytics/AnalyticsSink.h"

namespace gv {

/// The analytics log kept on disk, beside the saves: lines appended to one file that never grows
/// past its limit. A line that would pass it first moves the file aside as the one old
/// generation (path + ".1", replacing the one before), and the line starts a new file, so at
/// most twice the limit is ever kept. A file that cannot be written is one log line; the game
/// goes on without its analytics log.
class AnalyticsLogFile final : public AnalyticsSink {
 public:
  static constexpr uintmax_t kDefaultLimitBytes = 256 * 1024;

  explicit AnalyticsLogFile(std::filesystem::path path, uintmax_t limitBytes = kDefaultLimitBytes);

  void Append(const std::string& line) override;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path OldGenerationPath() const;

 private:
  /// Moves the full file aside; false (logged once) when that failed.
  bool Rotate();
  void ReportFailure(const std::string& what);

  std::filesystem::path path_;
  uintmax_t limitBytes_;
  uintmax_t size_ = 0;  ///< bytes in the current file
  bool failureReported_ = false;
};

}  // namespace gv
