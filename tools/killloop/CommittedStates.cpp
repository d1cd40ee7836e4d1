#include "tools/killloop/CommittedStates.h"

#include <algorithm>

namespace gv::killloop {

namespace {

/// Whether every key of either side has in `rows` the value it has in `before` or in `after`
/// (absence counting as a value).
bool Between(const StoreFile::Rows& rows, const StoreFile::Rows& before, const StoreFile::Rows& after) {
  auto fits = [&](const std::string& key) {
    const std::optional<std::string> value = StoreFile::RowOf(rows, key);
    return value == StoreFile::RowOf(before, key) || value == StoreFile::RowOf(after, key);
  };
  for (const StoreFile::Rows* state : {&rows, &before, &after}) {
    for (const auto& row : *state) {
      if (!fits(row.first)) return false;
    }
  }
  return true;
}

}  // namespace

void CommittedStates::Add(StoreFile::Rows rows) {
  if (!states_.empty() && states_.back() == rows) return;
  states_.push_back(std::move(rows));
}

void CommittedStates::AddCloudCopy(StoreFile::Rows copies) {
  if (!HadCloudCopy(copies)) cloudCopies_.push_back(std::move(copies));
}

bool CommittedStates::HadCloudCopy(const StoreFile::Rows& copies) const {
  return std::find(cloudCopies_.begin(), cloudCopies_.end(), copies) != cloudCopies_.end();
}

std::optional<size_t> CommittedStates::Find(const StoreFile::Rows& rows) const {
  const auto found = std::find(states_.begin(), states_.end(), rows);
  if (found == states_.end()) return std::nullopt;
  return static_cast<size_t>(found - states_.begin());
}

std::vector<size_t> CommittedStates::FindAll(const StoreFile::Rows& rows) const {
  std::vector<size_t> found;
  for (size_t k = 0; k < states_.size(); ++k) {
    if (states_[k] == rows) found.push_back(k);
  }
  return found;
}

void CommittedStates::AddAnalyticsLine(std::string line) {
  analyticsLines_.push_back(std::move(line));
  statesBeforeLine_.push_back(states_.size());
}

size_t CommittedStates::AnalyticsLinesBefore(size_t index) const {
  // A line written while m states had been committed came before the commit of state `index`
  // (counted from 0) when m <= index.
  return static_cast<size_t>(std::upper_bound(statesBeforeLine_.begin(), statesBeforeLine_.end(), index) -
                             statesBeforeLine_.begin());
}

bool CommittedStates::AnalyticsFit(size_t index, size_t lines) const {
  return lines >= AnalyticsLinesBefore(index) && lines <= AnalyticsLinesBefore(index + 1);
}

std::optional<size_t> CommittedStates::Bracketing(const StoreFile::Rows& rows) const {
  for (size_t k = 0; k + 1 < states_.size(); ++k) {
    if (Between(rows, states_[k], states_[k + 1])) return k;
  }
  return std::nullopt;
}

}  // namespace gv::killloop
