#include "app/server/SqliteDatabase.h"

#include <cstdio>

#include <sqlite3.h>

#include "app/server/ServicesSchema.h"

namespace gv {

class SqliteDatabase::Connection final : public SqlConnection {
 public:
  explicit Connection(sqlite3* db) : db_(db) {}

  SqlResult Run(std::string_view sql, const std::vector<SqlValue>& params) override {
    SqlResult result;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
      result.error = sqlite3_errmsg(db_);
      return result;
    }
    // "$1" is a named parameter to SQLite; binding by that name keeps one statement text for both
    // databases.
    bool bound = true;
    for (size_t i = 0; bound && i < params.size(); ++i) {
      std::string name = "$";
      name += std::to_string(i + 1);
      const int index = sqlite3_bind_parameter_index(statement, name.c_str());
      // Index 0 means the statement does not name this parameter, so its value is left out without
      // an error.
      if (index == 0) continue;
      if (const int64_t* number = std::get_if<int64_t>(&params[i])) {
        bound = sqlite3_bind_int64(statement, index, *number) == SQLITE_OK;
      } else {
        const std::string& text = std::get<std::string>(params[i]);
        // SQLITE_TRANSIENT makes SQLite keep its own copy of the text.
        bound = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
      }
    }
    // After a failed bind the statement is not run; SQLITE_MISUSE is neither a row nor done, so
    // the result ends up not ok.
    int step = bound ? sqlite3_step(statement) : SQLITE_MISUSE;
    while (step == SQLITE_ROW) {
      SqlRow row;
      for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        // The text is fetched before its byte count, so the count is that of the text form. NULL
        // becomes an empty optional, distinct from an empty string.
        const unsigned char* text = sqlite3_column_text(statement, column);
        if (text == nullptr) {
          row.emplace_back();
        } else {
          row.emplace_back(std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, column))));
        }
      }
      result.rows.push_back(std::move(row));
      step = sqlite3_step(statement);
    }
    result.ok = step == SQLITE_DONE;
    if (result.ok) {
      // Has meaning only after an INSERT, UPDATE or DELETE; other statements leave SQLite's
      // earlier count in place.
      result.changedRows = sqlite3_changes(db_);
    } else {
      result.error = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(statement);
    return result;
  }

 private:
  sqlite3* db_;
};

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    error = path + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory");
    // A failed open usually still yields a handle that must be closed; closing null does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  // Another process (a second server by mistake, the sqlite3 shell) waits its turn instead of
  // failing the request at once.
  sqlite3_busy_timeout(db, 5000);
  // From here the database owns the handle, so each early return closes it.
  std::unique_ptr<SqliteDatabase> database(new SqliteDatabase(db));
  Connection setup(db);
  // These run before the transaction because SQLite cannot switch to WAL inside one and ignores
  // the foreign key setting there.
  for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON"}) {
    if (const SqlResult result = setup.Run(pragma, {}); !result.ok) {
      error = path + ": " + result.error;
      return nullptr;
    }
  }
  const bool created = database->InTransaction([&](SqlConnection& connection) {
    for (std::string_view statement : ServicesSchema::Statements()) {
      if (const SqlResult result = connection.Run(statement); !result.ok) {
        error = path + ": " + result.error;
        return false;
      }
    }
    return true;
  });
  if (!created) return nullptr;
  return database;
}

SqliteDatabase::SqliteDatabase(sqlite3* db) : db_(db) {}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

// The mutex is not recursive, so work must use the connection it is given and not call
// InTransaction again on this database.
bool SqliteDatabase::InTransaction(const std::function<bool(SqlConnection&)>& work) {
  std::lock_guard lock(mutex_);
  Connection connection(db_);
  // IMMEDIATE takes the write lock at the start, so waiting for another process happens here and
  // not halfway through the work.
  if (!connection.Run("BEGIN IMMEDIATE", {}).ok) return false;
  if (!work(connection)) {
    connection.Run("ROLLBACK", {});
    return false;
  }
  if (!connection.Run("COMMIT", {}).ok) {
    // A failed commit can leave the transaction open, and the next BEGIN would then fail.
    connection.Run("ROLLBACK", {});
    return false;
  }
  return true;
}

}  // namespace gv
