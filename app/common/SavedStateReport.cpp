/*
 * Copies the shared game data and the player's settings into one JSON object, with the switches
 * nested under their own key.
 */
#include "app/common/SavedStateReport.h"

#include "persistence/GameData.h"
#include "persistence/SettingsData.h"

namespace gv {

nlohmann::ordered_json SavedStateJson() {
  const GameData* data = GameData::Shared();
  // A null pointer turns into JSON null, so a reader can tell missing game data from a player
  // whose values are all zero.
  if (data == nullptr) return nullptr;
  nlohmann::ordered_json out;
  out["coins"] = data->CoinAmount.Value();
  out["highScore"] = data->HighScore.Value();
  out["bestCombo"] = data->StatBestCombo.Value();
  out["gamesPlayed"] = data->GamesPlayed.Value();
  out["newUser"] = data->NewUser.Value();
  const SettingsData& settings = *SettingsData::Shared();
  out["settings"] = {{"sound", settings.Sound.Value()},
                     {"music", settings.Music.Value()},
                     {"notifications", settings.Notifications.Value()},
                     {"personalizedAds", settings.UsePersonalizedAds.Value()},
                     {"consentToConfirm", settings.ShouldVerifyAnalyticsForNewUser.Value()}};
  return out;
}

}  // namespace gv
