#pragma once

#include <memory>

#include "core/prefs/Preferences.h"
#include "persistence/CloudSaveStore.h"

namespace gv {

/// The cloud's saved games as text values of a preferences store of their own (on the web, a
/// namespace of the browser's storage beside the game's saves, so resetting the saves leaves the
/// cloud copy). Every write is flushed at once, and the store's flush is all-or-nothing, so a
/// saved game reads back old or new, never a mix.
class PreferencesCloudSaves final : public CloudSaveStore {
 public:
  explicit PreferencesCloudSaves(std::unique_ptr<Preferences> store);

  bool SaveGameDataToICloud(const std::string& fileName, const std::vector<uint8_t>& bytes) override;
  CloudSavedGame LoadSavedGame(const std::string& fileName) const override;
  std::string SetAside(const std::string& fileName) override;

 private:
  std::unique_ptr<Preferences> store_;
};

}  // namespace gv
