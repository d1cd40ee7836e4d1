/*
 * Reads a store file, or the cloud folder beside it, into plain maps of text that can be compared
 * entry by entry. A store passes through opening, the integrity check and the reading of its rows;
 * the first stage to fail puts its reason in the fault and returns with intact still false.
 * Callers therefore look at intact before trusting the rows.
 */
#include "tools/killloop/StoreFile.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace gv::killloop {

namespace {

using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

std::string Text(sqlite3_stmt* statement, int column) {
  // SQLite owns this buffer and may drop it at the next step, so the text is copied out; NULL
  // becomes an empty string.
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

std::optional<std::string> StoreFile::RowOf(const Rows& rows, const std::string& key) {
  const auto found = rows.find(key);
  if (found == rows.end()) return std::nullopt;
  return found->second;
}

long StoreFile::NumberOf(const Rows& rows, const std::string& key) {
  const std::optional<std::string> row = RowOf(rows, key);
  // Takes what follows the last space, so "int integer 25" gives 25; a value that does not start
  // as a number gives 0.
  return row ? std::atol(row->substr(row->rfind(' ') + 1).c_str()) : 0;
}

StoreFile::Rows StoreFile::ReadCloudFolder(const std::string& folder) {
  Rows copies;
  std::error_code ignored;
  // With the error code passed in, a folder that cannot be opened yields an empty map instead of
  // an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.' || !entry.is_regular_file(ignored)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    copies[name] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return copies;
}

StoreFile::Contents StoreFile::Read(const std::string& path) {
  Contents contents;
  sqlite3* opened = nullptr;
  // Without the create flag a missing file is an error, not a new empty store.
  const int status = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
  // SQLite can hand back a handle even when opening fails, so it is owned before the status is
  // looked at.
  Database db(opened, sqlite3_close);
  if (status != SQLITE_OK) {
    contents.fault = "cannot open: " + std::string(opened != nullptr ? sqlite3_errmsg(opened) : "out of memory");
    return contents;
  }
  sqlite3_busy_timeout(db.get(), 2000);

  sqlite3_stmt* prepared = nullptr;
  sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check", -1, &prepared, nullptr);
  Statement check(prepared, sqlite3_finalize);
  std::string verdict;
  while (check && sqlite3_step(check.get()) == SQLITE_ROW) {
    verdict += (verdict.empty() ? "" : "; ") + Text(check.get(), 0);
  }
  if (verdict != "ok") {
    contents.fault = "integrity check: " + (verdict.empty() ? std::string(sqlite3_errmsg(db.get())) : verdict);
    return contents;
  }

  prepared = nullptr;
  sqlite3_prepare_v2(db.get(), "SELECT key, kind || ' ' || typeof(value) || ' ' || quote(value) FROM prefs", -1,
                     &prepared, nullptr);
  // Declared after the database, so it is finalized first; sqlite3_close refuses while a statement
  // is still open.
  Statement rows(prepared, sqlite3_finalize);
  if (!rows) {
    contents.fault = "cannot read the rows: " + std::string(sqlite3_errmsg(db.get()));
    return contents;
  }
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) contents.rows[Text(rows.get(), 0)] = Text(rows.get(), 1);
  if (step != SQLITE_DONE) {
    contents.fault = "reading the rows stopped: " + std::string(sqlite3_errmsg(db.get()));
    return contents;
  }
  contents.intact = true;
  return contents;
}

}  // namespace gv::killloop
