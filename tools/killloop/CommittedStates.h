#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/killloop/StoreFile.h"

namespace gv::killloop {

/// Every state a store passed through on disk during one uninterrupted play, in order: the state
/// it started in and the state after each commit. A store killed at any moment of the same play
/// must be in one of them. Beside them, the analytics lines the play wrote, each with the states
/// committed before it.
class CommittedStates {
 public:
  /// Adds a state unless it equals the last one (a flush with nothing written).
  void Add(StoreFile::Rows rows);
  /// Adds what the cloud folder beside the store held, unless it held that before.
  void AddCloudCopy(StoreFile::Rows copies);
  /// Whether the cloud folder held exactly `copies` at some moment of the play: a torn or
  /// mixed write of the cloud copy is none of them.
  bool HadCloudCopy(const StoreFile::Rows& copies) const;
  size_t CloudCopyCount() const { return cloudCopies_.size(); }

  size_t Count() const { return states_.size(); }
  const StoreFile::Rows& Last() const { return states_.back(); }
  /// The index of the state equal to `rows`, or nothing for a mixed state.
  std::optional<size_t> Find(const StoreFile::Rows& rows) const;
  /// The first state k such that every row of `rows` equals its row in state k or in state k + 1
  /// (a row absent from both may be absent): a batch cut short between them. Nothing when the
  /// rows mix states further apart.
  std::optional<size_t> Bracketing(const StoreFile::Rows& rows) const;
  const StoreFile::Rows& At(size_t index) const { return states_[index]; }
  /// Every index of a state equal to `rows` (a state may come back, a setting toggled twice).
  std::vector<size_t> FindAll(const StoreFile::Rows& rows) const;

  /// Notes an analytics line written now, while the last state added is the one on disk.
  void AddAnalyticsLine(std::string line);
  const std::vector<std::string>& AnalyticsLines() const { return analyticsLines_; }
  /// Whether `lines` analytics lines fit a store in state `index`: every line written before the
  /// state was committed is there, and none written after the next state was.
  bool AnalyticsFit(size_t index, size_t lines) const;

 private:
  /// Lines written before state `index` was committed.
  size_t AnalyticsLinesBefore(size_t index) const;

  std::vector<StoreFile::Rows> states_;
  std::vector<std::string> analyticsLines_;
  std::vector<size_t> statesBeforeLine_;  ///< states committed when each line was written
  std::vector<StoreFile::Rows> cloudCopies_;
};

}  // namespace gv::killloop
