/*
 * Runs one shared set of expectations against the in-memory and the SQLite preference stores, then
 * tests what concerns the SQLite store alone: values that outlast the object, a batch lost when
 * the process dies, a path that cannot be opened, and rows that do not match their kind. Tests
 * with a real file take a fresh path and open a second store on it to see what reached the disk.
 * The last two also read the static DevLog, so they clear it before opening the store they check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <functional>
#include <sqlite3.h>
#include <unistd.h>

#include "core/backends/SqlitePreferences.h"
#include "core/log/DevLog.h"
#include "core/prefs/MemoryPreferences.h"
#include "tests/support/KilledWriter.h"

namespace gv {
namespace {

// Gives a path with no store behind it. The process id in the folder name keeps parallel runs
// apart, and the -wal and -shm files go too, because SQLite could otherwise apply a leftover
// write-ahead log to the new database.
std::string TempStorePath(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("gv_prefs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / name;
  std::filesystem::remove(path);
  std::filesystem::remove(path.string() + "-wal");
  std::filesystem::remove(path.string() + "-shm");
  return path.string();
}

// The same contract for every backend.
void ExpectStoreContract(Preferences& prefs) {
  EXPECT_EQ(prefs.GetInt("missing", 7), 7);
  EXPECT_EQ(prefs.GetString("missing", "dflt"), "dflt");
  prefs.SetInt("Coins", 1500);
  prefs.SetFloat("Volume", 0.25f);
  prefs.SetString("MissionsData", "0[3:1:0:0[1[2:2:0:0");
  // This must come back unchanged; pasted unescaped into a statement, its quote would end the
  // literal and the rest would run as SQL.
  prefs.SetString("Quote", "it's; DROP TABLE prefs; --");
  EXPECT_EQ(prefs.GetInt("Coins", 0), 1500);
  EXPECT_EQ(prefs.GetFloat("Volume", 1), 0.25f);
  EXPECT_EQ(prefs.GetString("Quote", ""), "it's; DROP TABLE prefs; --");
  EXPECT_EQ(prefs.GetInt("MissionsData", -1), -1);  // wrong kind reads as the default
  prefs.SetInt("Coins", 10);  // replace
  EXPECT_EQ(prefs.GetInt("Coins", 0), 10);
  // The SQLite test reopens the file and relies on this end state: Coins at 10 and no Volume.
  prefs.DeleteKey("Volume");
  EXPECT_FALSE(prefs.HasKey("Volume"));
  EXPECT_TRUE(prefs.Flush());
}

TEST(PreferencesTest, MemoryStoreKeepsTheContract) {
  MemoryPreferences prefs;
  ExpectStoreContract(prefs);
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("Coins"));
}

TEST(PreferencesTest, SqliteStoreKeepsTheContractAndPersists) {
  const std::string path = TempStorePath("contract.db");
  {
    SqlitePreferences prefs(path);
    ASSERT_TRUE(prefs.IsOpen());
    ExpectStoreContract(prefs);
  }
  SqlitePreferences reopened(path);
  EXPECT_EQ(reopened.GetInt("Coins", 0), 10);
  EXPECT_EQ(reopened.GetString("Quote", ""), "it's; DROP TABLE prefs; --");
  EXPECT_EQ(reopened.GetString("MissionsData", ""), "0[3:1:0:0[1[2:2:0:0");
  EXPECT_FALSE(reopened.HasKey("Volume"));
  reopened.DeleteAll();
  reopened.Flush();
  // Opened while the other store still holds the file, so it can see the deletion only if that was
  // committed.
  SqlitePreferences emptied(path);
  EXPECT_FALSE(emptied.HasKey("Coins"));
}

TEST(PreferencesTest, UnflushedWritesDoNotSurviveAProcessKill) {
  const std::string path = TempStorePath("killed.db");
  {
    SqlitePreferences prefs(path);
    prefs.SetInt("Coins", 100);
    prefs.SetString("SelectedBoard", "0");
    ASSERT_TRUE(prefs.Flush());
  }
  testing::RunWriterAndKillIt([&path](const std::function<void()>& atKillPoint) {
    // The writer: half a batch, then it is killed before the flush.
    SqlitePreferences prefs(path);
    // The flushed value is 100, so reading 999 afterwards would show that part of the unflushed
    // batch got through.
    prefs.SetInt("Coins", 999);
    for (int i = 0; i < 500; ++i) prefs.SetInt("Bulk" + std::to_string(i), i);
    atKillPoint();
  });

  SqlitePreferences after(path);
  EXPECT_EQ(after.GetInt("Coins", 0), 100);
  EXPECT_EQ(after.GetString("SelectedBoard", ""), "0");
  EXPECT_FALSE(after.HasKey("Bulk0"));
  EXPECT_FALSE(after.HasKey("Bulk499"));
}

TEST(PreferencesTest, AnUnwritableStoreKeepsValuesInMemoryAndSaysSo) {
  DevLog::Clear();
  // Linux lets nobody create folders under /proc, so opening fails even for root.
  SqlitePreferences prefs("/proc/grindvale-cannot-live-here/store.db");
  EXPECT_FALSE(prefs.IsOpen());
  prefs.SetInt("Coins", 5);
  EXPECT_EQ(prefs.GetInt("Coins", 0), 5);
  EXPECT_FALSE(prefs.Flush());
  EXPECT_TRUE(DevLog::Contains("cannot open the store"));
}

TEST(PreferencesTest, DamagedRowsReadAsUnsetWithALineNamingKeyAndContent) {
  const std::string path = TempStorePath("damaged.db");
  {
    SqlitePreferences prefs(path);  // creates the table
    ASSERT_TRUE(prefs.IsOpen());
  }
  struct Row {
    const char* key;
    const char* kind;
    const char* sqlValue;
    const char* logged;  ///< what the line says the row holds; nullptr for a row that reads
  };
  // SQLite columns can hold values of other types, so a row may disagree with its kind. 4294967297
  // is 2^32 + 1 and would shrink to 1 in 32 bits; 1e39 is past the largest float, about 3.4e38.
  // The integer 2 is accepted as a float.
  const Row rows[] = {
      {"Coins", "int", "'abc'", "the text 'abc'"},
      {"Stat", "int", "1e30", "the real number 1e+30"},
      {"Wide", "int", "4294967297", "the integer 4294967297"},
      {"Gone", "int", "NULL", "no value"},
      {"Missions", "string", "X'00FF10'", "a blob of 3 bytes"},
      {"Volume", "float", "1e39", "the real number 1e+39"},
      {"Ratio", "float", "'0.5'", "the text '0.5'"},
      {"Good", "int", "-7", nullptr},
      {"Half", "float", "0.5", nullptr},
      {"Whole", "float", "2", nullptr},
      {"Name", "string", "'Bear'", nullptr},
  };
  // Writes through a plain connection, since the typed setters take only values that fit their
  // kind.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  for (const Row& row : rows) {
    const std::string sql = std::string("INSERT INTO prefs VALUES ('") + row.key + "', '" + row.kind + "', " +
                            row.sqlValue + ")";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES (NULL, 'int', 3)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  DevLog::Clear();
  SqlitePreferences prefs(path);
  for (const Row& row : rows) {
    if (row.logged == nullptr) {
      EXPECT_TRUE(prefs.HasKey(row.key)) << row.key;
      continue;
    }
    EXPECT_FALSE(prefs.HasKey(row.key)) << row.key;
    EXPECT_TRUE(DevLog::Contains("key \"" + std::string(row.key) + "\": its " + row.kind + " row holds " +
                                 row.logged + "; the value keeps what it had"))
        << row.key;
  }
  EXPECT_EQ(prefs.GetInt("Coins", 12), 12);
  EXPECT_EQ(prefs.GetInt("Good", 0), -7);
  EXPECT_EQ(prefs.GetFloat("Whole", 0), 2.0f);
  EXPECT_EQ(prefs.GetString("Name", ""), "Bear");
  EXPECT_TRUE(DevLog::Contains("a row with no value as its key"));
}

}  // namespace
}  // namespace gv
