#pragma once

#include <string>

#include "persistence/CloudSaveStore.h"

namespace gv {

/// The cloud's saved games as files in one folder, each file holding exactly its saved game's
/// bytes (the data string as text: `cat` shows it, and it loads back with the simulator's
/// --load-data-string). The folder stands in for the platform's cloud: point two stores at one
/// folder and they share a cloud copy.
///
/// A write goes to a temporary file beside the copy, is flushed to the disk (fsync), then renamed
/// over the copy and the folder flushed too: a crash or a kill at any moment leaves the old copy
/// or the new one, never a mix. A temporary file left by a killed write is overwritten by the next
/// write and never read.
class CloudFolder final : public CloudSaveStore {
 public:
  explicit CloudFolder(std::string folder);

  /// The folder "cloud" beside the store file at storePath.
  static std::string BesideStore(const std::string& storePath);

  const std::string& Folder() const { return folder_; }

  bool SaveGameDataToICloud(const std::string& fileName, const std::vector<uint8_t>& bytes) override;
  CloudSavedGame LoadSavedGame(const std::string& fileName) const override;
  std::string SetAside(const std::string& fileName) override;

 private:
  std::string PathOf(const std::string& fileName) const { return folder_ + "/" + fileName; }
  /// Writes bytes to path and flushes them to the disk; false (errno set) on any failure.
  static bool WriteDurably(const std::string& path, const std::vector<uint8_t>& bytes);
  /// Flushes the folder's entries (the rename) to the disk.
  bool FlushFolder() const;

  std::string folder_;
};

}  // namespace gv
