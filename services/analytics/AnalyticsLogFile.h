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
///
/// Every line ends with its line break and is written in one piece, so a game killed while it
/// writes leaves whole lines and at most the start of the last one. That start is no line: a
/// reader takes only what ends in a line break, and opening the file cuts the start away before
/// anything is appended to it.
class AnalyticsLogFile final : public AnalyticsSink {
 public:
  static constexpr uintmax_t kDefaultLimitBytes = 256 * 1024;

  explicit AnalyticsLogFile(std::filesystem::path path, uintmax_t limitBytes = kDefaultLimitBytes);

  /// Where the log of a store's player lives: "analytics.log" in the store's folder.
  static std::filesystem::path BesideStore(const std::filesystem::path& storePath);

  void Append(const std::string& line) override;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path OldGenerationPath() const;

 private:
  /// Cuts away a last line that has no line break; returns the bytes kept.
  uintmax_t DropCutLastLine(uintmax_t size);
  /// Moves the full file aside; false (logged once) when that failed.
  bool Rotate();
  void ReportFailure(const std::string& what);

  std::filesystem::path path_;
  uintmax_t limitBytes_;
  uintmax_t size_ = 0;  ///< bytes in the current file
  bool failureReported_ = false;
};

}  // namespace gv
