#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace gv {

/// The desktop's folder for the player's pictures: the XDG pictures folder where the desktop
/// names one (XDG_PICTURES_DIR, in the environment or the user's user-dirs.dirs), else
/// ~/Pictures.
class PicturesFolder {
 public:
  /// The folder on this machine; empty when there is no home folder either.
  static std::filesystem::path Path();
  /// The pictures folder a user-dirs.dirs text names, with $HOME replaced; none when it names
  /// none.
  static std::optional<std::filesystem::path> FromUserDirs(const std::string& text, const std::string& home);
};

}  // namespace gv
