/*
 * Tests the two places analytics lines are kept: a file limited in bytes, which sets its full
 * contents aside as one old generation, and a memory buffer limited in lines. The file tests work
 * in a folder named after the running test and read both generations back as lines. What the file
 * log reports about trouble is read from DevLog, which those tests clear first so that earlier
 * messages do not count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/log/DevLog.h"
#include "services/analytics/AnalyticsLogBuffer.h"
#include "services/analytics/AnalyticsLogFile.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// A missing file gives no lines. A last line without a break is still returned, so a leftover
// fragment would show up in a comparison.
std::vector<std::string> LinesOf(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// A fresh folder for one test's files, removed afterwards.
class AnalyticsLogFileTest : public ::testing::Test {
 protected:
  AnalyticsLogFileTest()
      : folder(fs::temp_directory_path() /
               ("gv-analytics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    // Clears what an interrupted run may have left. The folder is not created here, so the log has
    // to create it when it needs it.
    fs::remove_all(folder);
  }
  ~AnalyticsLogFileTest() override { fs::remove_all(folder); }

  fs::path folder;
};

TEST_F(AnalyticsLogFileTest, TheFileStaysWithinItsLimitAndKeepsOneOldGeneration) {
  // Lines of 9 bytes with their break; 30 bytes hold three of them.
  AnalyticsLogFile log(folder / "analytics.log", 30);
  for (int i = 0; i < 8; ++i) log.Append("line " + std::to_string(100 + i));

  EXPECT_LE(fs::file_size(log.Path()), 30u);
  EXPECT_EQ(LinesOf(log.Path()), (std::vector<std::string>{"line 106", "line 107"}));
  EXPECT_EQ(LinesOf(log.OldGenerationPath()), (std::vector<std::string>{"line 103", "line 104", "line 105"}))
      << "the generation before the old one is gone";
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(AnalyticsLogFileTest, ALogOpenedAgainCountsWhatTheFileAlreadyHolds) {
  {
    AnalyticsLogFile first(folder / "analytics.log", 30);
    first.Append("line 100");
    first.Append("line 101");
  }
  AnalyticsLogFile again(folder / "analytics.log", 30);
  // The file already holds 18 bytes, so this line brings it to 27 and the next one starts a new
  // file. Counting from zero would put all four lines, 36 bytes, into one file.
  again.Append("line 102");
  again.Append("line 103");

  EXPECT_EQ(LinesOf(again.OldGenerationPath()), (std::vector<std::string>{"line 100", "line 101", "line 102"}));
  EXPECT_EQ(LinesOf(again.Path()), (std::vector<std::string>{"line 103"}));
}

TEST_F(AnalyticsLogFileTest, AGameKilledWhileWritingLeavesOnlyWholeLinesOnceTheLogIsOpenedAgain) {
  struct Case {
    std::string left;  ///< what the killed game left in the file
    std::vector<std::string> whole;
    bool warned;
  };
  const std::vector<Case> cases{
      {"line 100\nline 101\n", {"line 100", "line 101"}, false},
      {"line 100\nline 1", {"line 100"}, true},
      {"lin", {}, true},
      {"", {}, false},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "analytics.log", std::ios::binary) << c.left;
    // Cleared before the log is opened, because the warning comes from opening it, and the
    // previous case's warning must not count.
    DevLog::Clear();
    AnalyticsLogFile log(folder / "analytics.log", 1000);
    bool warned = false;
    for (const std::string& line : DevLog::Lines()) warned |= line.find("cut off") != std::string::npos;
    log.Append("line 200");

    std::vector<std::string> expected = c.whole;
    expected.push_back("line 200");
    EXPECT_EQ(LinesOf(log.Path()), expected) << c.left;
    EXPECT_EQ(warned, c.warned) << c.left;
    // The size it counts is the file's: the limit still holds after the cut.
    EXPECT_EQ(fs::file_size(log.Path()), (c.whole.size() + 1) * 9) << c.left;
  }
}

TEST_F(AnalyticsLogFileTest, AFileThatCannotBeWrittenIsOneLogLineAndTheGameGoesOn) {
  fs::create_directories(folder);
  std::ofstream(folder / "taken") << "a file where the log's folder should be";
  // The parent path is a regular file, so neither the folder nor the log in it can be created.
  AnalyticsLogFile log(folder / "taken" / "analytics.log", 30);
  DevLog::Clear();
  // Each of the five appends fails, yet only one report may appear, so a broken disk does not
  // flood the log.
  for (int i = 0; i < 5; ++i) log.Append("line " + std::to_string(i));

  int reports = 0;
  for (const std::string& line : DevLog::Lines()) reports += line.find("analytics log") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST(AnalyticsLogBufferTest, KeepsTheNewestLinesUpToItsCapacity) {
  AnalyticsLogBuffer buffer(3);
  for (int i = 0; i < 5; ++i) buffer.Append(std::to_string(i));
  EXPECT_EQ(buffer.Lines(), (std::vector<std::string>{"2", "3", "4"}));
  EXPECT_EQ(buffer.Dropped(), 2u);
}

}  // namespace
}  // namespace gv
