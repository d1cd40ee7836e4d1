#pragma once

#include <array>
#include <cstdio>
#include <memory>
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

}  // namespace gv::testing
