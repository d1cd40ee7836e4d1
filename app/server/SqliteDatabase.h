#pragma once

#include <mutex>
#include <string>

#include "app/server/SqlDatabase.h"

struct sqlite3;

namespace gv {

/// The services' records in one SQLite file: the embedded default, for one server. One connection
/// serves every request thread, one transaction at a time; the file is in WAL mode so a backup or
/// an inspection with the sqlite3 shell can read while the server writes.
class SqliteDatabase final : public SqlDatabase {
 public:
  /// Opens (or makes) the file and creates the schema; nothing (with why in error) when it cannot.
  static std::unique_ptr<SqliteDatabase> Open(const std::string& path, std::string& error);
  ~SqliteDatabase() override;

  bool InTransaction(const std::function<bool(SqlConnection&)>& work) override;
  std::string Kind() const override { return "SQLite"; }

 private:
  class Connection;
  explicit SqliteDatabase(sqlite3* db);

  sqlite3* db_;
  std::mutex mutex_;
};

}  // namespace gv
