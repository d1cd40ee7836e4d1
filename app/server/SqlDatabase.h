#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gv {

/// A statement parameter: an integer or a text.
using SqlValue = std::variant<int64_t, std::string>;
/// One result row, every column as text (nothing for NULL), in the order the statement selects.
using SqlRow = std::vector<std::optional<std::string>>;

struct SqlResult {
  bool ok = false;
  std::vector<SqlRow> rows;
  int64_t changedRows = 0;  ///< rows an INSERT, UPDATE or DELETE changed
  std::string error;        ///< why it failed, when not ok
};

/// One connection, lent out for the length of a transaction.
class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  /// Runs one statement whose parameters are written $1, $2, ... (the same text runs on every
  /// database we support).
  virtual SqlResult Run(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
};

/// The database the services keep their records in: SQLite in one file, or PostgreSQL for a
/// deployment of several servers. The tables are the same on both (ServicesSchema).
class SqlDatabase {
 public:
  virtual ~SqlDatabase() = default;

  /// Runs work in one transaction on a connection of its own: committed when work returns true,
  /// rolled back when it returns false. False when work refused, a statement failed or the
  /// commit did. Safe to call from many threads at once.
  virtual bool InTransaction(const std::function<bool(SqlConnection&)>& work) = 0;
  /// "SQLite" or "PostgreSQL", for the start-up line.
  virtual std::string Kind() const = 0;

  /// Opens the database `target` names: a PostgreSQL connection string ("postgresql://..." or
  /// "postgres://...", or key=value pairs such as "host=/var/run/postgresql dbname=services") or else the path of
  /// an SQLite file, made when missing. The schema is created when the tables are not there yet.
  /// Nothing (with why in error) when it cannot be opened.
  static std::unique_ptr<SqlDatabase> Open(const std::string& target, std::string& error);
  static bool IsPostgresTarget(std::string_view target);
};

/// Reads a column holding an integer; nothing when it is NULL or not a whole number.
std::optional<int64_t> SqlInteger(const std::optional<std::string>& column);

}  // namespace gv
