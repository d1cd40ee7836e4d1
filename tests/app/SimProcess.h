#pragma once

#include <array>
#include <cstdio>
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

/// A path or argument quoted for the shell.
inline std::string Quoted(const std::string& text) { return "'" + text + "'"; }

/// The values of a data string ("_V_:1:key:value:...:_T_:seconds:"), by key.
inline std::map<std::string, std::string> DataStringValues(const std::string& dataString) {
  std::map<std::string, std::string> values;
  std::istringstream pieces(dataString);
  std::string key, value;
  while (std::getline(pieces, key, ':') && std::getline(pieces, value, ':')) values[key] = value;
  return values;
}

}  // namespace gv::testing
