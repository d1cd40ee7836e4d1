#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gv {

/// What the cloud holds under one saved-game name.
struct CloudSavedGame {
  enum class State { Missing, Found, Unreadable };
  State state = State::Missing;
  std::vector<uint8_t> bytes;  ///< the saved game, when Found
  std::string problem;         ///< why it could not be read, when Unreadable
};

/// The cloud's saved games, by name: where batch saves and the sync operations send a data set's
/// copy and where the start-up search finds it. The front ends install the store of their
/// platform (a folder of files natively, a namespace of the browser's storage on the web); until
/// one is installed a MemoryCloudSaveStore holds the copies.
class CloudSaveStore {
 public:
  /// Bytes a saved game may hold: far above any data string (a few kilobytes), so anything
  /// larger is not one; stores need not read further.
  static constexpr size_t kLargestSavedGame = size_t{1} << 20;

  virtual ~CloudSaveStore() = default;

  /// Replaces the saved game fileName by bytes (the data string, one ASCII byte per character) at
  /// once: whoever reads it next, even after a crash in the middle of the write, finds the old
  /// bytes or the new ones, never a mix. False (logged) when the store refused the write; the old
  /// copy then stays.
  virtual bool SaveGameDataToICloud(const std::string& fileName, const std::vector<uint8_t>& bytes) = 0;
  virtual CloudSavedGame LoadSavedGame(const std::string& fileName) const = 0;
  /// Moves the saved game out of the way under a new name of its own (for support to look at),
  /// never deleting it. Returns that name; empty (logged) when nothing could be moved.
  virtual std::string SetAside(const std::string& fileName) = 0;

  /// The installed store, or the default in-memory one. Never null.
  static CloudSaveStore* Shared();
  /// Installs a store (null: back to the default). Engine teardown uninstalls it.
  static void Install(CloudSaveStore* store);
};

}  // namespace gv
