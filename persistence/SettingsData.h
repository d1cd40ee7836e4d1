#pragma once

#include "core/input/ControlBindings.h"
#include "persistence/BoolValue.h"
#include "persistence/DataBase.h"
#include "persistence/FloatValue.h"
#include "persistence/IntValue.h"
#include "persistence/StringValue.h"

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

  // Seeing, motion and sound comfort. Stored as chosen; the display settings read them through
  // DisplayComfort, which turns a value no screen offers back into the default.
  IntValue TextSize{"TextSize", 100, this};  ///< interface text size, percent: 100, 115 or 130
  BoolValue HighContrastHud{"HighContrastHud", false, this};  ///< solid panels and outlines in the run
  BoolValue ColourSafePalette{"ColourSafePalette", false, this};  ///< hazards and pickups in colours told apart by every eye
  /// -1 follows what the system asks for, 0 off, 1 on: no view sway, short slow motion.
  IntValue ReducedMotion{"ReducedMotion", -1, this};
  BoolValue SoundCaptions{"SoundCaptions", false, this};  ///< warnings heard are also shown as HUD icons

  // Controls; read through ControlSettings, which checks them.
  /// The keys and pad buttons of the actions as ControlBindings writes them.
  StringValue InputBindings{"InputBindings", ControlBindings::Defaults().ToText(), this};
  IntValue SteeringSensitivity{"SteeringSensitivity", 100, this};  ///< percent of the standard steering
  IntValue SwipeThreshold{"SwipeThreshold", 100, this};  ///< percent of the standard swipe length
  BoolValue LeftHandedHud{"LeftHandedHud", false, this};  ///< the HUD's buttons on the left thumb's side
};

}  // namespace gv
