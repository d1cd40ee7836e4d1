/*
 * Stores each write in a map, replacing earlier bytes of the same name, while the counter still
 * grows with every call.
 */
#include "persistence/RecordingCloudSaveWriter.h"

namespace gv {

void RecordingCloudSaveWriter::SaveGameDataToICloud(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  savedGames_.insert_or_assign(fileName, bytes);
  ++writeCount_;
}

const std::vector<uint8_t>* RecordingCloudSaveWriter::SavedGame(std::string_view fileName) const {
  auto it = savedGames_.find(fileName);
  return it != savedGames_.end() ? &it->second : nullptr;
}

}  // namespace gv
