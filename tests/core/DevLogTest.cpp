/*
 * Exercises the development log and the guard that turns its error lines into test failures. The
 * log is static state shared by the whole process, so the fixture clears it before each test and
 * resets its settings afterwards. Lines live in a bounded buffer that can be cleared, while the
 * error count runs on independently, and the guard relies on both.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "core/log/DevLog.h"
#include "tests/support/FailOnDevLogErrors.h"

namespace gv {
namespace {

class DevLogTest : public ::testing::Test {
 protected:
  DevLogTest() { DevLog::Clear(); }
  ~DevLogTest() override {
    // Echo and capacity would otherwise carry over into whichever test runs next.
    DevLog::SetEcho(false);
    DevLog::SetCapacity(4096);
    DevLog::Clear();
  }
};

TEST_F(DevLogTest, EveryLineKeepsItsSeverityAndTheEchoShowsIt) {
  DevLog::SetEcho(true);
  ::testing::internal::CaptureStderr();
  DevLog::Error("tuning/player.json", "maxSpeed: expected a number");
  DevLog::Warning("window", "software GL driver; multisampling off");
  DevLog::Trace("Grab");
  DevLog::Error("Error, unknown world id: world_2");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[dev error] tuning/player.json: maxSpeed: expected a number\n"
            "[dev warning] window: software GL driver; multisampling off\n"
            "[dev trace] Grab\n"
            "[dev error] Error, unknown world id: world_2\n");
  const std::vector<LogLine> lines = DevLog::Entries();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].severity, LogSeverity::Warning);
  EXPECT_EQ(lines[2].severity, LogSeverity::Trace);
  EXPECT_TRUE(DevLog::HasError("maxSpeed"));
  EXPECT_FALSE(DevLog::HasError("Grab")) << "chatter is no error";
  EXPECT_TRUE(DevLog::Contains("Grab"));
}

TEST_F(DevLogTest, ErrorsAreCountedPastClearAndPastTheRingBuffer) {
  DevLog::SetCapacity(2);
  // The count covers the whole process and Clear does not reset it, so only the difference from
  // this starting value means anything.
  const uint64_t before = DevLog::ErrorsWritten();
  for (const char* what : {"a", "b", "c"}) DevLog::Error("saves", what);
  DevLog::Trace("Load");
  // Four lines went into a buffer of two, so "saves: a" and "saves: b" were pushed out.
  EXPECT_EQ(DevLog::Lines(), (std::vector<std::string>{"saves: c", "Load"}));
  DevLog::Clear();
  EXPECT_EQ(DevLog::ErrorsWritten() - before, 3u);
}

TEST_F(DevLogTest, TheGuardFailsATestOnErrorLinesOnly) {
  {
    const testing::FailOnDevLogErrors noErrors;
    DevLog::Warning("prefs", "completing a save that was interrupted");
    DevLog::Trace("Wall");
  }
  // The guard reports when it is destroyed at the end of the inner block, so it has to live inside
  // the statement whose failure is expected.
  EXPECT_NONFATAL_FAILURE(
      {
        const testing::FailOnDevLogErrors noErrors;
        DevLog::Error("templates/t.json", "components[0].type: unknown component type");
      },
      "development log error: templates/t.json: components[0].type");
  // Clear removes the line's text but not its count, so the guard can still report one error by
  // number without quoting it.
  EXPECT_NONFATAL_FAILURE(
      {
        const testing::FailOnDevLogErrors noErrors;
        DevLog::Error("a", "cleared before the guard looked");
        DevLog::Clear();
      },
      "1 more development log errors, no longer kept");
}

}  // namespace
}  // namespace gv
