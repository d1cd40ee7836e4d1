#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/log/DevLog.h"

namespace gv::testing {

/// Fails the running test once for every error line the development log receives while the
/// guard lives; warnings and trace lines (the chatter of normal play) pass. Hold one in a fixture
/// that loads shipped content, or for the part of a test that must run clean. It counts what was
/// written, so a DevLog::Clear in between hides nothing.
class FailOnDevLogErrors {
 public:
  FailOnDevLogErrors() : checkedUpTo_(DevLog::ErrorsWritten()) {}
  FailOnDevLogErrors(const FailOnDevLogErrors&) = delete;
  FailOnDevLogErrors& operator=(const FailOnDevLogErrors&) = delete;
  ~FailOnDevLogErrors() { Check(); }

  /// Reports the error lines written since the guard started or last checked.
  void Check() {
    const uint64_t written = DevLog::ErrorsWritten() - checkedUpTo_;
    checkedUpTo_ = DevLog::ErrorsWritten();
    if (written == 0) return;
    std::vector<std::string> errors;
    for (const LogLine& line : DevLog::Entries()) {
      if (line.severity == LogSeverity::Error) errors.push_back(line.text);
    }
    // The newest error lines are the ones written while the guard looked; the log's ring buffer
    // may have let older ones go.
    const size_t kept = std::min<size_t>(errors.size(), written);
    for (size_t i = errors.size() - kept; i < errors.size(); ++i) {
      ADD_FAILURE() << "development log error: " << errors[i];
    }
    if (written > kept) ADD_FAILURE() << written - kept << " more development log errors, no longer kept";
  }

 private:
  uint64_t checkedUpTo_;
};

}  // namespace gv::testing
