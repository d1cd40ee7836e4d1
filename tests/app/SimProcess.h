#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace gv::testing {

/// Runs a shell command (the simulator, for the tests that play it as a player would) and
/// returns what it printed on stdout.
inline std::string RunCommand(const std::string& command) {
  std::string output;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return output;
  std::array<char, 4096> buffer{};
  size_t read = 0;
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) output.append(buffer.data(), read);
  return output;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A fresh folder for one test's files, named after this process too: several checkouts may run
/// the same tests at once on one machine, and must not share a store.
inline std::string ScratchDir(const std::string& name) {
  const std::string dir = ::testing::TempDir() + name + "-" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

/// A path or argument quoted for the shell.
inline std::string Quoted(const std::string& text) { return "'" + text + "'"; }

/// Prepares a store at `store` (a quoted path) as a returning player's: one launch of the
/// simulator `sim` (quoted) sets the game up (missions drawn, the daily challenge started), then
/// the game data string `gameData` is loaded over it and the consent screens are marked seen, so
/// the next launch opens on the run tab.
inline void SeedReturningStore(const std::string& sim, const std::string& store, const std::string& gameData) {
  RunCommand(sim + " --ui --seconds 2 --store " + store + " > /dev/null");
  RunCommand("printf '%s\\n' " + Quoted("_V_:1:NewUser:0:" + gameData) + " | " + sim + " --store " + store +
             " --load-data-string game");
  RunCommand("printf '%s\\n' '_V_:1:ShouldVerifyAnalyticsForNewUser:0:' | " + sim + " --store " + store +
             " --load-data-string settings");
}

/// The values of a data string ("_V_:1:key:value:...:_T_:seconds:"), by key.
inline std::map<std::string, std::string> DataStringValues(const std::string& dataString) {
  std::map<std::string, std::string> values;
  std::istringstream pieces(dataString);
  std::string key, value;
  while (std::getline(pieces, key, ':') && std::getline(pieces, value, ':')) values[key] = value;
  return values;
}

/// What a command printed on stdout and stderr together, and its exit status (-1: it did not
/// exit by itself).
struct CommandResult {
  int status = -1;
  std::string output;
};

inline CommandResult RunCommandWithStatus(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen((command + " 2>&1 </dev/null").c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  size_t read = 0;
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

}  // namespace gv::testing
