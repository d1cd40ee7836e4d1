/*
 * Starts real programs through DetachedProcess and checks which addresses XdgUrlOpener accepts.
 * The launch test judges success by what the started program leaves on disk, so it works in its
 * own temporary folder and waits for the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/backends/DetachedProcess.h"
#include "core/backends/XdgUrlOpener.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

TEST(DetachedProcessTest, ArgumentsReachTheProgramAsTheyAreWithoutAShellReadingThem) {
  const fs::path folder = fs::temp_directory_path() / "gv-detached-process";
  // A file left by an earlier run would pass the existence check before the new program had done
  // anything.
  fs::remove_all(folder);
  fs::create_directories(folder);
  // A shell would run the command substitution and split at the semicolon and the blank.
  const fs::path made = folder / "a;b $(touch ran) c";
  ASSERT_TRUE(DetachedProcess::Launch({"touch", made.string()}));

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Launch may return before touch has created the file, so the test polls every 5 ms and gives up
  // after 5 seconds, which turns a failed launch into a failed check instead of an endless loop.
  while (!fs::exists(made) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(fs::exists(made));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  fs::remove_all(folder);
}

TEST(DetachedProcessTest, AProgramThatDoesNotExistIsReportedNotStarted) {
  EXPECT_FALSE(DetachedProcess::Launch({"gv-no-such-program-anywhere"}));
  EXPECT_FALSE(DetachedProcess::Launch({}));
}

TEST(XdgUrlOpenerTest, OnlyWebAndMailAddressesArePassedOn) {
  struct Case {
    const char* address;
    bool openable;
  };
  for (const Case c : {Case{"https://grindvale.example/privacy", true}, Case{"http://grindvale.example", true},
                       Case{"mailto:help@grindvale.example", true}, Case{"https://", false},
                       Case{"--help", false}, Case{"file:///etc/passwd", false}, Case{"/usr/bin/xterm", false},
                       Case{"", false}}) {
    EXPECT_EQ(XdgUrlOpener::IsOpenable(c.address), c.openable) << c.address;
  }
}

}  // namespace
}  // namespace gv
