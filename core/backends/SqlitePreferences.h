#pragma once

#include <set>
#include <string>

#include "core/prefs/PreferenceValues.h"
#include "core/prefs/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gv {

/// Preferences in an SQLite file, one row per key:
///   CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)
/// where kind is 'int', 'float' or 'string' and value holds the INTEGER, REAL or TEXT.
///
/// Values are read into memory when the store opens. The first write after a flush opens one
/// transaction that every later write joins; Flush() commits it (WAL journal, synchronous commit),
/// so a batch of writes reaches the disk all at once or, after a crash, not at all. Keys and values
/// only ever travel as bound parameters.
///
/// A file that cannot be opened or written is reported in the development log; the values then
/// live on in memory and the game goes on.
class SqlitePreferences final : public Preferences {
 public:
  explicit SqlitePreferences(std::string path);
  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  /// "$XDG_DATA_HOME/grindvale/grindvale.db", or "~/.local/share/grindvale/grindvale.db".
  static std::string DefaultPath();

  bool IsOpen() const { return db_ != nullptr; }
  const std::string& Path() const { return path_; }

  int GetInt(std::string_view key, int defaultValue) const override { return values_.GetInt(key, defaultValue); }
  float GetFloat(std::string_view key, float defaultValue) const override {
    return values_.GetFloat(key, defaultValue);
  }
  std::string GetString(std::string_view key, std::string_view defaultValue) const override {
    return values_.GetString(key, defaultValue);
  }
  bool HasKey(std::string_view key) const override { return values_.Has(key); }
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Flush() override;

 private:
  using Value = PreferenceValues::Value;

  void Open();
  void LoadAll();
  bool BeginIfNeeded();
  bool WriteRow(const std::string& key, const Value& value);
  bool DeleteRow(const std::string& key);
  void Store(std::string_view key, Value value);
  void ReportError(const char* what);
  void Close();

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  bool inTransaction_ = false;
  // Everything written since the last successful commit, so a failed commit can be retried by
  // the next flush.
  std::set<std::string, std::less<>> pendingKeys_;
  bool pendingDeleteAll_ = false;
  PreferenceValues values_;
};

}  // namespace gv
