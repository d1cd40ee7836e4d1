#pragma once

#include <map>
#include <string_view>

#include "persistence/CloudSaveStore.h"

namespace gv {

/// Saved games held in memory for as long as the program runs: the cloud of a session that keeps
/// nothing (a store in memory, tests). Saved games set aside are renamed "<name>.damaged-<n>".
class MemoryCloudSaveStore final : public CloudSaveStore {
 public:
  bool SaveGameDataToICloud(const std::string& fileName, const std::vector<uint8_t>& bytes) override;
  CloudSavedGame LoadSavedGame(const std::string& fileName) const override;
  std::string SetAside(const std::string& fileName) override;

  /// The bytes saved as fileName, or nullptr when there are none.
  const std::vector<uint8_t>* SavedGame(std::string_view fileName) const;
  /// Writes so far, over all names.
  int WriteCount() const { return writeCount_; }

 private:
  std::map<std::string, std::vector<uint8_t>, std::less<>> savedGames_;
  int writeCount_ = 0;
};

}  // namespace gv
