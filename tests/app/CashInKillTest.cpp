#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/app/SimProcess.h"

namespace gv {
namespace {

using testing::Quoted;

/// The entries of a stored dictionary ("key|value|key|value"), whatever their order.
std::map<std::string, std::string> Entries(const std::string& dictionary) {
  std::map<std::string, std::string> entries;
  std::istringstream pieces(dictionary);
  std::string key, value;
  while (std::getline(pieces, key, '|') && std::getline(pieces, value, '|')) entries[key] = value;
  return entries;
}

const std::string kScript = std::string(GV_SIM_SCRIPTS) + "/objectives-cash-in.jsonl";

/// Starts the simulator playing the cash-in script on `store` with its development log on
/// stderr, waits until the objectives popup has opened ("Complete"), lets it run on for `delay`,
/// and kills it with SIGKILL. True when the kill landed before the simulator was done.
bool KillDuringCashIn(const std::string& store, std::chrono::microseconds delay) {
  int log[2];
  if (pipe(log) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "no child process to kill";
    return false;
  }
  if (child == 0) {
    dup2(log[1], STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(log[0]);
    execl(GV_SIM_BINARY, GV_SIM_BINARY, "--ui", "--seconds", "12", "--script", kScript.c_str(), "--store",
          store.c_str(), "--dev-log", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(log[1]);
  std::string seen;
  char buffer[4096];
  while (seen.find("Complete") == std::string::npos) {
    const ssize_t read = ::read(log[0], buffer, sizeof buffer);
    if (read <= 0) break;
    seen.append(buffer, static_cast<size_t>(read));
  }
  std::this_thread::sleep_for(delay);
  kill(child, SIGKILL);
  close(log[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status);
}

// Two completed missions, cashed in by the popup while the game is killed at random moments of
// the sequence, then played again to the end: each is paid exactly once, whatever the moment
// was, and neither is lost (replaced unpaid) nor kept (still complete after the replay).
TEST(CashInKillTest, AGameKilledDuringTheCashInAndRestartedPaysEachMissionExactlyOnce) {
  const std::string dir = testing::ScratchDir("cash-in-kill");
  const std::string sim = Quoted(GV_SIM_BINARY);
  std::mt19937 random(19);
  // The popup opens 4 s into the script and pays 2 s later; the simulator plays those frames in
  // well under 20 ms, so kills spread over that much land before, inside and after the payment.
  std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
  int killedEarly = 0;
  for (int round = 0; round < 24; ++round) {
    const std::string store = dir + "/store-" + std::to_string(round) + ".db";
    testing::SeedReturningStore(sim, Quoted(store),
                                    "Coins:100:MissionsData:0[14|2|50|50[1[11|2|1|1[2[12|2|5000|0:");
    const auto delay = std::chrono::microseconds(delayMicroseconds(random));
    killedEarly += KillDuringCashIn(store, delay) ? 1 : 0;
    testing::RunCommand(sim + " --ui --seconds 19 --script " + Quoted(kScript) + " --store " + Quoted(store) +
                     " > /dev/null");
    const auto saved =
        testing::DataStringValues(testing::RunCommand(sim + " --store " + Quoted(store) + " --print-data-string game"));
    SCOPED_TRACE("killed " + std::to_string(delay.count()) + " us after the popup opened");
    EXPECT_EQ(saved.at("Coins"), "500") << "100 and two rewards of 200";
    EXPECT_EQ(Entries(saved.at("MissionTypeLevels")), (std::map<std::string, std::string>{{"11", "1"}, {"14", "1"}}))
        << "each cashed kind rose once";
    const std::string& missions = saved.at("MissionsData");
    EXPECT_EQ(missions.find("0[14|"), std::string::npos) << missions;
    EXPECT_EQ(missions.find("1[11|"), std::string::npos) << missions;
  }
  std::filesystem::remove_all(dir);
  EXPECT_GT(killedEarly, 6) << "too few kills landed while the simulator was still playing";
}

}  // namespace
}  // namespace gv
