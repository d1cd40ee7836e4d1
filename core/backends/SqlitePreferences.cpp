/*
 * Keeps preferences in a SQLite table with a copy in memory. Opening loads the rows into values_;
 * a change goes to values_ first, then to the table inside a transaction that BeginIfNeeded opens
 * and Flush commits. pendingKeys_ and pendingDeleteAll_ record what changed, so a Flush that finds
 * no open transaction can write those rows again from memory. When the store cannot be opened or
 * prepared, db_ is null and changes live in memory only.
 */
#include "core/backends/SqlitePreferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <filesystem>

#include "core/log/DevLog.h"

namespace gv {

// A variable set to an empty string counts as unset. With only HOME=/home/u the result is
// /home/u/.local/share/grindvale/grindvale.db; with neither variable it lies under the working
// directory.
std::string SqlitePreferences::DefaultPath() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = ".";
  }
  return (base / "grindvale" / "grindvale.db").string();
}

SqlitePreferences::SqlitePreferences(std::string path) : path_(std::move(path)) { Open(); }

SqlitePreferences::~SqlitePreferences() {
  // SQLite rolls back an open transaction when its connection closes, so the batch is committed
  // first.
  if (inTransaction_) Flush();
  Close();
}

// The message is the connection's latest error, so call this before Close or any further SQLite
// call, which could replace it.
void SqlitePreferences::ReportError(const char* what) {
  DevLog::Error("prefs " + path_, std::string(what) + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : "not open"));
}

void SqlitePreferences::Close() {
  // sqlite3_close refuses a connection with live statements, so they are finalized first.
  // Finalizing a null statement does nothing, which lets a half-finished Open come here.
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  upsert_ = nullptr;
  remove_ = nullptr;
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

void SqlitePreferences::Open() {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path_).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    ReportError("cannot open the store; saves stay in memory");
    Close();
    return;
  }
  sqlite3_busy_timeout(db_, 2000);
  // FULL syncs the write-ahead log at each commit, so a committed batch survives a power cut. The
  // value column has no declared type, so numbers and text keep the type they were bound with,
  // which ReadValue relies on.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);";
  if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
    ReportError("cannot prepare the store; saves stay in memory");
    Close();
    return;
  }
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &upsert_,
                         nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) != SQLITE_OK) {
    ReportError("cannot prepare statements; saves stay in memory");
    Close();
    return;
  }
  LoadAll();
}

namespace {

/// What a damaged row holds, for its log line: its SQL type and a short printable excerpt.
std::string DescribeColumn(sqlite3_stmt* row, int column) {
  // The type is asked first because the other column calls may convert the value, after which its
  // type is undefined.
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: return "the integer " + std::to_string(sqlite3_column_int64(row, column));
    case SQLITE_FLOAT: {
      char text[32];
      std::snprintf(text, sizeof text, "%.9g", sqlite3_column_double(row, column));
      return std::string("the real number ") + text;
    }
    case SQLITE_TEXT: {
      constexpr int kMaxBytes = 32;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
      const int bytes = sqlite3_column_bytes(row, column);
      std::string excerpt(text, static_cast<size_t>(std::min(bytes, kMaxBytes)));
      for (char& c : excerpt) {
        if (c < ' ' || c > '~') c = '?';
      }
      return "the text '" + excerpt + (bytes > kMaxBytes ? "...'" : "'");
    }
    case SQLITE_BLOB: return "a blob of " + std::to_string(sqlite3_column_bytes(row, column)) + " bytes";
    default: return "no value";
  }
}

/// The value of a row of one kind, or nothing when the row's value is not one of that kind: an int
/// row holds an integer in the int range, a float row a finite number within the float range, a
/// string row text. SQLite would convert anything to anything ('abc' to 0, 1e30 to a clamped
/// integer), which would make a damaged row look like a saved value.
std::optional<PreferenceValues::Value> ReadValue(sqlite3_stmt* row, const std::string& kind) {
  const int type = sqlite3_column_type(row, 2);
  if (kind == "int") {
    if (type != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(row, 2);
    // 3000000000 fits SQLite's 64-bit integer but not an int, and is rejected rather than wrapped.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
  }
  if (kind == "float") {
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
    const double value = sqlite3_column_double(row, 2);
    // Checked before narrowing, because converting a double beyond the float range is undefined;
    // 1e39 is refused.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return static_cast<float>(value);
  }
  if (type != SQLITE_TEXT) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 2)));
}

}  // namespace

void SqlitePreferences::LoadAll() {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
    ReportError("cannot read the store");
    return;
  }
  // A row that cannot serve is left in the file untouched (a newer build may have written it) and
  // its key reads as unset, so the saved value keeps its default until the game writes it anew.
  while (sqlite3_step(select) == SQLITE_ROW) {
    // SQLite lets a TEXT PRIMARY KEY hold NULL or a blob, so both columns are checked before they
    // are read as text.
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT || sqlite3_column_type(select, 1) != SQLITE_TEXT) {
      DevLog::Warning("prefs " + path_, "a row with " + DescribeColumn(select, 0) + " as its key and " +
                                            DescribeColumn(select, 1) + " as its kind is ignored");
      continue;
    }
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    const std::string kind(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
    if (kind != "int" && kind != "float" && kind != "string") {
      DevLog::Warning("prefs " + path_, "key \"" + key + "\" has unknown kind \"" + kind + "\"; ignored");
      continue;
    }
    if (std::optional<Value> value = ReadValue(select, kind)) {
      values_.Set(key, std::move(*value));
    } else {
      DevLog::Warning("prefs " + path_, "key \"" + key + "\": its " + kind + " row holds " +
                                            DescribeColumn(select, 2) + "; the value keeps what it had");
    }
  }
  sqlite3_finalize(select);
}

bool SqlitePreferences::BeginIfNeeded() {
  if (db_ == nullptr) return false;
  if (inTransaction_) return true;
  // IMMEDIATE takes the write lock now, so a conflict with another writer shows here and not
  // halfway through the batch.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    ReportError("cannot begin a batch");
    return false;
  }
  inTransaction_ = true;
  return true;
}

bool SqlitePreferences::WriteRow(const std::string& key, const Value& value) {
  // A statement that has been stepped must be reset before it can be bound again.
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_text(upsert_, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int64(upsert_, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_text(upsert_, 2, "float", -1, SQLITE_STATIC);
    // A finite float widens to a double exactly, so loading gets the same float back.
    sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
  } else {
    // std::get throws for any other type, so a new alternative in Value needs its own branch
    // above.
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 2, "string", -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  return sqlite3_step(upsert_) == SQLITE_DONE;
}

bool SqlitePreferences::DeleteRow(const std::string& key) {
  sqlite3_reset(remove_);
  sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  return sqlite3_step(remove_) == SQLITE_DONE;
}

void SqlitePreferences::Store(std::string_view key, Value value) {
  std::string ownedKey(key);
  // Memory changes before the store is tried, so the new value counts in this run even without a
  // database.
  values_.Set(ownedKey, value);
  pendingKeys_.insert(ownedKey);
  if (BeginIfNeeded() && !WriteRow(ownedKey, value)) ReportError("cannot write a value");
}

void SqlitePreferences::SetInt(std::string_view key, int value) { Store(key, value); }
void SqlitePreferences::SetFloat(std::string_view key, float value) { Store(key, value); }
void SqlitePreferences::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

void SqlitePreferences::DeleteKey(std::string_view key) {
  if (!values_.Erase(key)) return;
  // The key is no longer in values_, and that is how Flush knows to delete its row rather than
  // write it.
  pendingKeys_.insert(std::string(key));
  if (BeginIfNeeded() && !DeleteRow(std::string(key))) ReportError("cannot delete a value");
}

void SqlitePreferences::DeleteAll() {
  values_.Clear();
  // Earlier changes are covered by the deletion; later ones are added again. After a=1, DeleteAll
  // and b=2, a rewrite empties the table and writes only b.
  pendingKeys_.clear();
  pendingDeleteAll_ = true;
  if (BeginIfNeeded() && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) {
    ReportError("cannot delete all values");
  }
}

bool SqlitePreferences::Flush() {
  if (db_ == nullptr) return false;
  if (!inTransaction_) {
    if (pendingKeys_.empty() && !pendingDeleteAll_) return true;
    // An earlier commit failed: write the whole batch again from memory.
    if (!BeginIfNeeded()) return false;
    bool ok = true;
    if (pendingDeleteAll_) ok = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const auto& key : pendingKeys_) {
      const Value* value = values_.Find(key);
      // The first failure skips the remaining rows, so the error reported below is still the one
      // that caused it.
      ok = ok && (value != nullptr ? WriteRow(key, *value) : DeleteRow(key));
    }
    if (!ok) {
      ReportError("cannot rewrite the batch");
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      inTransaction_ = false;
      return false;
    }
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    ReportError("cannot commit the batch; it stays in memory and is retried at the next flush");
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then be refused.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inTransaction_ = false;
    return false;
  }
  inTransaction_ = false;
  // Cleared only once the commit has succeeded; if done earlier, a failed commit would leave
  // nothing to rewrite.
  pendingKeys_.clear();
  pendingDeleteAll_ = false;
  return true;
}

}  // namespace gv
