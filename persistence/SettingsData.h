#pragma once

#include "persistence/BoolValue.h"
#include "persistence/DataBase.h"
#include "persistence/FloatValue.h"

namespace gv {

/// Switches the player chose and first-start flags. Not mirrored to the cloud.
class SettingsData final : public DataBase {
 public:
  SettingsData();

  /// The one instance, created on first use (it reads every key at once).
  static SettingsData* Shared();

  bool usesICloud() const override { return false; }
  std::string iCloudFileName() const override { return ""; }
  std::string propertySeparator() const override { return ":"; }
  int version() const override { return 1; }

  BoolValue Sound{"Sound", true, this};  ///< sound effects on
  BoolValue Music{"Music", true, this};
  BoolValue Notifications{"Notifications", false, this};  ///< local notifications allowed
  /// The ads and analytics consent screen is still to be shown.
  BoolValue ShouldVerifyAnalyticsForNewUser{"ShouldVerifyAnalyticsForNewUser", true, this};
  BoolValue UsePersonalizedAds{"UsePersonalizedAds", true, this};
  /// The player skipped the app update a cloud copy asks for.
  BoolValue SkipICloudVersion{"SkipICloudVersion", false, this};
  FloatValue SoundVolume{"SoundVolume", 1.0f, this};  ///< loudness of the sound effects, 0 … 1
  FloatValue MusicVolume{"MusicVolume", 1.0f, this};  ///< loudness of the music, 0 … 1
};

}  // namespace gv
