#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/SimProcess.h"

namespace gv {
namespace {

struct Refusal {
  std::string command;  ///< program and arguments
  int status;
  std::string message;  ///< a part of what the program must say
};

// Each program refuses what it cannot use with a line naming the flag or the path and a non-zero
// status, instead of running on a default, running empty or crashing. The flag parsers' ranges
// have their own tests; these are the doors that only a running program can check.
TEST(CommandLineRefusalTest, ProgramsRefuseUnusableArgumentsWithAMessage) {
  const std::string bin = GV_BIN_DIR;
  std::vector<Refusal> refusals = {
      {bin + "/grindvale-sim --scene no/such/scene --seconds 1", 2, "--scene no/such/scene"},
      {bin + "/grindvale-derive --check /proc/self", 2, "has no templates/course"},
      {bin + "/grindvale-menu-soak --hours 0.01 --store /proc/self/no/store.db", 2, "cannot open the store"},
      {bin + "/grindvale-menu-soak --hours -1", 2, "--hours -1"},
      {bin + "/grindvale-kill-loop --kills 0", 2, "--kills 0"},
      {bin + "/grindvale-kill-loop --sim /", 2, "--sim /: not a program"},
      {bin + "/grindvale-kill-loop --script /no/such/script.jsonl", 2, "not a file"},
      {bin + "/grindvale-kill-loop --work /proc/self/no/folder", 2, "--work /proc/self/no/folder"},
  };
#ifdef GV_WINDOW_BINARY
  // Checked before any window opens, or without one when none can open.
  const std::string window = GV_WINDOW_BINARY;
  refusals.push_back({window + " --overlay /no/such/folder", 2, "--overlay needs a folder"});
  refusals.push_back({window + " --script /", 2, "is a directory"});
  refusals.push_back({window + " --scene no/such/scene --seconds 1", 2, "--scene no/such/scene"});
#endif
  for (const Refusal& refusal : refusals) {
    const testing::CommandResult result = testing::RunCommandWithStatus(refusal.command);
    EXPECT_EQ(result.status, refusal.status) << refusal.command << "\n" << result.output;
    EXPECT_NE(result.output.find(refusal.message), std::string::npos) << refusal.command << "\n" << result.output;
  }
}

}  // namespace
}  // namespace gv
