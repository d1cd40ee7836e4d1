#pragma once

#include <memory>
#include <string>

#include "core/backends/SqlitePreferences.h"
#include "tools/killloop/CommittedStates.h"

namespace gv::killloop {

/// The game's SQLite store, recording the file's rows after every flush (and after the commit the
/// store makes when it closes), so an uninterrupted play lists every state its store was in; and
/// the cloud folder beside it around every flush, since a save uploads its copy after flushing.
class RecordingPreferences final : public Preferences {
 public:
  RecordingPreferences(const std::string& path, std::string cloudFolder, CommittedStates& states);
  ~RecordingPreferences() override;
  RecordingPreferences(const RecordingPreferences&) = delete;
  RecordingPreferences& operator=(const RecordingPreferences&) = delete;

  bool IsOpen() const { return store_->IsOpen(); }

  int GetInt(std::string_view key, int defaultValue) const override { return store_->GetInt(key, defaultValue); }
  float GetFloat(std::string_view key, float defaultValue) const override {
    return store_->GetFloat(key, defaultValue);
  }
  std::string GetString(std::string_view key, std::string_view defaultValue) const override {
    return store_->GetString(key, defaultValue);
  }
  bool HasKey(std::string_view key) const override { return store_->HasKey(key); }
  void SetInt(std::string_view key, int value) override { store_->SetInt(key, value); }
  void SetFloat(std::string_view key, float value) override { store_->SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) override { store_->SetString(key, value); }
  void DeleteKey(std::string_view key) override { store_->DeleteKey(key); }
  void DeleteAll() override { store_->DeleteAll(); }
  bool Flush() override;

 private:
  void Record();

  std::string path_;
  std::string cloudFolder_;
  CommittedStates& states_;
  std::unique_ptr<SqlitePreferences> store_;
};

}  // namespace gv::killloop
