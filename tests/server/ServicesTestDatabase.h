#pragma once

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/server/PostgresDatabase.h"
#include "app/server/SqliteDatabase.h"

namespace gv::testing {

/// The databases the services tests run on: an SQLite file, and the PostgreSQL that
/// GV_TEST_POSTGRES names (a key=value connection string; the services test stage starts one).
enum class DatabaseKind { Sqlite, Postgres };

inline std::string KindName(const ::testing::TestParamInfo<DatabaseKind>& info) {
  return info.param == DatabaseKind::Sqlite ? "Sqlite" : "Postgres";
}

/// A test on a fresh, empty database of each kind: a new SQLite file in a temporary folder, or a
/// PostgreSQL schema of the test's own (so tests may run side by side on one server). Without a
/// configured PostgreSQL its cases are skipped, saying so.
class ServicesDatabaseTest : public ::testing::TestWithParam<DatabaseKind> {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string unique = std::string(test->test_suite_name()) + "_" + test->name();
    for (char& c : unique) {
      c = std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : '_';
    }
    std::string error;
    if (GetParam() == DatabaseKind::Sqlite) {
      folder_ = std::filesystem::temp_directory_path() / ("gv-services-" + unique + "-" + std::to_string(::getpid()));
      std::filesystem::remove_all(folder_);
      std::filesystem::create_directories(folder_);
      database_ = SqliteDatabase::Open((folder_ / "services.db").string(), error);
      ASSERT_NE(database_, nullptr) << error;
      return;
    }
    const char* base = std::getenv("GV_TEST_POSTGRES");
    if (base == nullptr || *base == '\0') GTEST_SKIP() << "GV_TEST_POSTGRES is not set; the services test stage sets it";
    std::unique_ptr<PostgresDatabase> setup = PostgresDatabase::Open(base, error, 1);
    ASSERT_NE(setup, nullptr) << error;
    const std::string schema = "t_" + unique;
    ASSERT_TRUE(setup->InTransaction([&](SqlConnection& connection) {
      return connection.Run("DROP SCHEMA IF EXISTS " + schema + " CASCADE").ok && connection.Run("CREATE SCHEMA " + schema).ok;
    }));
    database_ = PostgresDatabase::Open(std::string(base) + " options='-c search_path=" + schema + "'", error);
    ASSERT_NE(database_, nullptr) << error;
  }

  void TearDown() override {
    database_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  /// How many rows a table holds now.
  int64_t RowsOf(const std::string& table) {
    int64_t rows = -1;
    database_->InTransaction([&](SqlConnection& connection) {
      const SqlResult result = connection.Run("SELECT COUNT(*) FROM " + table);
      if (result.ok && !result.rows.empty()) rows = SqlInteger(result.rows[0][0]).value_or(-1);
      return result.ok;
    });
    return rows;
  }

  std::unique_ptr<SqlDatabase> database_;

 private:
  std::filesystem::path folder_;
};

}  // namespace gv::testing
