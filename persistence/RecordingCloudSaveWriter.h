#pragma once

#include <map>
#include <string_view>

#include "persistence/CloudSaveWriter.h"

namespace gv {

/// A cloud writer that starts no request and keeps the last bytes written under each file name.
class RecordingCloudSaveWriter final : public CloudSaveWriter {
 public:
  void SaveGameDataToICloud(const std::string& fileName, const std::vector<uint8_t>& bytes) override;

  /// The last bytes written as fileName, or nullptr when nothing was.
  const std::vector<uint8_t>* SavedGame(std::string_view fileName) const;
  /// Writes so far, over all file names.
  int WriteCount() const { return writeCount_; }

 private:
  std::map<std::string, std::vector<uint8_t>, std::less<>> savedGames_;
  int writeCount_ = 0;
};

}  // namespace gv
