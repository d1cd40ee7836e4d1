/*
 * Keeps the shared list of states in step with the disk: on opening, after each flush and after
 * closing, the file is read back through StoreFile rather than asked of the live store.
 */
#include "tools/killloop/RecordingPreferences.h"

#include "core/log/DevLog.h"

namespace gv::killloop {

RecordingPreferences::RecordingPreferences(const std::string& path, std::string cloudFolder, CommittedStates& states)
    : path_(path),
      cloudFolder_(std::move(cloudFolder)),
      states_(states),
      store_(std::make_unique<SqlitePreferences>(path)) {
  Record();
}

RecordingPreferences::~RecordingPreferences() {
  // Closing has to come before the last Record, or whatever the store commits on closing would go
  // unlisted.
  store_.reset();
  Record();
}

bool RecordingPreferences::Flush() {
  states_.AddCloudCopy(StoreFile::ReadCloudFolder(cloudFolder_));
  const bool flushed = store_->Flush();
  Record();
  return flushed;
}

void RecordingPreferences::Record() {
  states_.AddCloudCopy(StoreFile::ReadCloudFolder(cloudFolder_));
  StoreFile::Contents contents = StoreFile::Read(path_);
  if (!contents.intact) {
    DevLog::Error("kill loop " + path_, "the uninterrupted play's store cannot be read: " + contents.fault);
    return;
  }
  states_.Add(std::move(contents.rows));
}

}  // namespace gv::killloop
