#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gv {

/// Where batch saves and the sync operations send a data set's cloud copy: the game services'
/// saved-game write. The game services install their writer; until one is installed a
/// RecordingCloudSaveWriter keeps the bytes.
class CloudSaveWriter {
 public:
  virtual ~CloudSaveWriter() = default;

  /// Writes bytes (the data string, one ASCII byte per character) as the saved game fileName.
  virtual void SaveGameDataToICloud(const std::string& fileName, const std::vector<uint8_t>& bytes) = 0;

  /// The installed writer, or the default recording one. Never null.
  static CloudSaveWriter* Shared();
  /// Installs a writer (null: back to the default). Engine teardown uninstalls it.
  static void Install(CloudSaveWriter* writer);
};

}  // namespace gv
