/*
 * Keeps saved games in a map from file name to bytes, so SetAside only has to move an entry to a
 * free name for LoadSavedGame to stop finding it under the old one.
 */
#include "persistence/MemoryCloudSaveStore.h"

#include "persistence/SavedGameNames.h"

namespace gv {

bool MemoryCloudSaveStore::SaveGameDataToICloud(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  savedGames_.insert_or_assign(fileName, bytes);
  ++writeCount_;
  return true;
}

CloudSavedGame MemoryCloudSaveStore::LoadSavedGame(const std::string& fileName) const {
  const std::vector<uint8_t>* bytes = SavedGame(fileName);
  if (bytes == nullptr) return {};
  return {CloudSavedGame::State::Found, *bytes, {}};
}

std::string MemoryCloudSaveStore::SetAside(const std::string& fileName) {
  auto it = savedGames_.find(fileName);
  if (it == savedGames_.end()) return {};
  const std::string asideName =
      saved_game_names::FirstFreeAsideName(fileName, [this](const std::string& name) { return SavedGame(name) != nullptr; });
  // The move leaves a hollow entry under the old name, so the erase must follow. Inserting into a
  // std::map keeps the iterator valid, and the write count stays unchanged.
  savedGames_.insert_or_assign(asideName, std::move(it->second));
  savedGames_.erase(fileName);
  return asideName;
}

const std::vector<uint8_t>* MemoryCloudSaveStore::SavedGame(std::string_view fileName) const {
  auto it = savedGames_.find(fileName);
  return it != savedGames_.end() ? &it->second : nullptr;
}

}  // namespace gv
