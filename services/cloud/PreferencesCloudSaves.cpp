/*
 * Keeps each saved game as one text value under its file name, converting bytes to characters one
 * for one. Saving and setting aside both end in a flush and report whether it worked, while
 * loading reads the store directly.
 */
#include "services/cloud/PreferencesCloudSaves.h"

#include "core/log/DevLog.h"
#include "persistence/SavedGameNames.h"

namespace gv {

namespace {
constexpr const char* kCloudStorageLog = "cloud storage";
}

PreferencesCloudSaves::PreferencesCloudSaves(std::unique_ptr<Preferences> store) : store_(std::move(store)) {}

bool PreferencesCloudSaves::SaveGameDataToICloud(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  store_->SetString(fileName, std::string(bytes.begin(), bytes.end()));
  if (store_->Flush()) return true;
  DevLog::Error(kCloudStorageLog, fileName + " could not be written; the previous copy stays");
  return false;
}

CloudSavedGame PreferencesCloudSaves::LoadSavedGame(const std::string& fileName) const {
  // Asked first because GetString would give the same empty text for a missing key and for a save
  // stored empty.
  if (!store_->HasKey(fileName)) return {};
  const std::string text = store_->GetString(fileName, "");
  return {CloudSavedGame::State::Found, std::vector<uint8_t>(text.begin(), text.end()), {}};
}

std::string PreferencesCloudSaves::SetAside(const std::string& fileName) {
  if (!store_->HasKey(fileName)) return {};
  const std::string asideName =
      saved_game_names::FirstFreeAsideName(fileName, [this](const std::string& name) { return store_->HasKey(name); });
  // The text is read from the old key, so the copy has to come before the delete. One flush covers
  // both changes.
  store_->SetString(asideName, store_->GetString(fileName, ""));
  store_->DeleteKey(fileName);
  if (!store_->Flush()) {
    DevLog::Error(kCloudStorageLog, fileName + " cannot be moved aside");
    return {};
  }
  return asideName;
}

}  // namespace gv
