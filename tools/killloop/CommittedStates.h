#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "tools/killloop/StoreFile.h"

namespace gv::killloop {

/// Every state a store passed through on disk during one uninterrupted play, in order: the state
/// it started in and the state after each commit. A store killed at any moment of the same play
/// must be in one of them.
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

 private:
  std::vector<StoreFile::Rows> states_;
  std::vector<StoreFile::Rows> cloudCopies_;
};

}  // namespace gv::killloop
