/*
 * Picks the database engine from the form of the target string and turns text columns into
 * integers.
 */
#include "app/server/SqlDatabase.h"

#include <charconv>

#include "app/server/PostgresDatabase.h"
#include "app/server/SqliteDatabase.h"

namespace gv {

bool SqlDatabase::IsPostgresTarget(std::string_view target) {
  // Any equals sign counts as key=value pairs, so an SQLite path must not contain one.
  return target.starts_with("postgresql://") || target.starts_with("postgres://") || target.find('=') != std::string_view::npos;
}

std::unique_ptr<SqlDatabase> SqlDatabase::Open(const std::string& target, std::string& error) {
  if (IsPostgresTarget(target)) return PostgresDatabase::Open(target, error);
  return SqliteDatabase::Open(target, error);
}

std::optional<int64_t> SqlInteger(const std::optional<std::string>& column) {
  if (!column) return std::nullopt;
  int64_t value = 0;
  const char* end = column->data() + column->size();
  const auto [last, problem] = std::from_chars(column->data(), end, value);
  // The whole text must be used up: "42" gives 42, while "42x", an empty text or an overflowing
  // number gives nothing.
  if (problem != std::errc() || last != end) return std::nullopt;
  return value;
}

}  // namespace gv
