#pragma once

#include <functional>
#include <string>

namespace gv::saved_game_names {

/// Where a settled conflict keeps the side the player did not choose, beside the saved game: the
/// local data the cloud copy replaced, and the cloud copy the local data replaced. Either is a
/// data string that loads back like any other.
inline std::string LocalBackup(const std::string& fileName) { return fileName + ".local-backup"; }
inline std::string CloudBackup(const std::string& fileName) { return fileName + ".cloud-backup"; }
/// The local data a save code replaced, kept the same way.
inline std::string ImportBackup(const std::string& fileName) { return fileName + ".import-backup"; }

/// The store key (not a saved game) holding the digest of the cloud copy this device wrote or
/// took last, saved in the same batch as the data it goes with.
inline std::string LastSynced(const std::string& fileName) { return fileName + ".last-synced"; }

/// The name a damaged saved game is moved to: "<name>.damaged-1", or the first number not taken.
inline std::string FirstFreeAsideName(const std::string& fileName, const std::function<bool(const std::string&)>& taken) {
  for (int n = 1;; ++n) {
    std::string name = fileName + ".damaged-" + std::to_string(n);
    if (!taken(name)) return name;
  }
}

}  // namespace gv::saved_game_names
