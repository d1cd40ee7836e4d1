/*
 * Works out where pictures go by trying sources in a fixed order. Path takes the environment
 * variable first, then passes the text of the user's configuration file to FromUserDirs, and falls
 * back to a folder under home. The folder is only named here, neither checked nor created.
 */
#include "core/backends/PicturesFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gv {

namespace {
std::string EnvironmentOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string WithHomeExpanded(std::string value, const std::string& home) {
  // Only a leading $HOME is replaced: with home /home/u, "$HOME/Pics" becomes "/home/u/Pics".
  if (value.starts_with("$HOME")) value.replace(0, 5, home);
  return value;
}
}  // namespace

std::optional<std::filesystem::path> PicturesFolder::FromUserDirs(const std::string& text, const std::string& home) {
  std::istringstream lines(text);
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
  for (std::string line; std::getline(lines, line);) {
    // The first line with the key decides, even when its value is rejected. With home /home/u, the
    // value "$HOME/" becomes /home/u/, then /home/u, and gives none.
    if (!line.starts_with(kKey)) continue;
    std::string value = line.substr(kKey.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    value = WithHomeExpanded(value, home);
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    // A folder equal to the home folder means the desktop has no pictures folder of its own.
    if (value.empty() || value.front() != '/' || std::filesystem::path(value) == std::filesystem::path(home)) {
      return std::nullopt;
    }
    return std::filesystem::path(value);
  }
  return std::nullopt;
}

std::filesystem::path PicturesFolder::Path() {
  const std::string home = EnvironmentOrEmpty("HOME");
  const std::string named = WithHomeExpanded(EnvironmentOrEmpty("XDG_PICTURES_DIR"), home);
  if (!named.empty()) return named;
  std::string config = EnvironmentOrEmpty("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home + "/.config";
  if (!config.empty()) {
    // A missing file reads as empty text, which names no folder.
    std::ifstream in(std::filesystem::path(config) / "user-dirs.dirs");
    std::stringstream text;
    text << in.rdbuf();
    if (auto folder = FromUserDirs(text.str(), home)) return *folder;
  }
  if (home.empty()) return {};
  return std::filesystem::path(home) / "Pictures";
}

}  // namespace gv
