/*
 * Reads the player's saved controls with checks and writes changes back through batch saves.
 * Percentages pass through CheckedPercent before they are shown, scaled or stepped, so an
 * out-of-range value acts as 100 everywhere. Changed bindings are saved first and then handed to
 * Input.
 */
#include "persistence/ControlSettings.h"

#include <algorithm>
#include <string>

#include "core/input/Input.h"
#include "core/log/DevLog.h"
#include "persistence/DB.h"
#include "persistence/SettingsData.h"

namespace gv {

ControlBindings ControlSettings::Bindings(const SettingsData& settings) {
  std::string error;
  if (std::optional<ControlBindings> saved = ControlBindings::FromText(settings.InputBindings.Value(), error)) {
    return *saved;
  }
  DevLog::Warning("saves: " + settings.InputBindings.Key(), error + "; the controls are the defaults");
  return ControlBindings::Defaults();
}

void ControlSettings::SaveBindings(const ControlBindings& bindings) {
  SettingsData& settings = *SettingsData::Shared();
  DB::BatchSave(settings, [&] { settings.InputBindings.SetValue(bindings.ToText()); });
  Input::Shared().SetBindings(bindings);
}

// Both ends of the range are accepted. The saved value itself is not corrected, so the warning
// returns on each read until a new value is saved.
int ControlSettings::CheckedPercent(const IntValue& value, PercentRange range) {
  const int percent = value.Value();
  if (percent >= range.min && percent <= range.max) return percent;
  DevLog::Warning("saves: " + value.Key(), std::to_string(percent) + " is not within " + std::to_string(range.min) +
                                               " ... " + std::to_string(range.max) + "; it reads as 100");
  return kStandardPercent;
}

// The value must belong to the shared SettingsData, because that is the data set whose batch is
// saved.
void ControlSettings::StepPercent(IntValue& value, PercentRange range, int steps) {
  // Stepping starts from the checked value: a steering value of 500 counts as 100, so one step up
  // saves 110. At 200 a step up gives 210, which is clamped back to 200.
  const int percent = std::clamp(CheckedPercent(value, range) + steps * range.step, range.min, range.max);
  SettingsData& settings = *SettingsData::Shared();
  DB::BatchSave(settings, [&] { value.SetValue(percent); });
}

int ControlSettings::SteeringPercent(const SettingsData& settings) {
  return CheckedPercent(settings.SteeringSensitivity, kSteeringRange);
}
int ControlSettings::SwipePercent(const SettingsData& settings) {
  return CheckedPercent(settings.SwipeThreshold, kSwipeRange);
}
float ControlSettings::SteeringScale(const SettingsData& settings) {
  // Both sides are converted before dividing; in whole numbers 150 / 100 would give 1 instead of
  // 1.5.
  return static_cast<float>(SteeringPercent(settings)) / static_cast<float>(kStandardPercent);
}
float ControlSettings::SwipeScale(const SettingsData& settings) {
  return static_cast<float>(SwipePercent(settings)) / static_cast<float>(kStandardPercent);
}
void ControlSettings::StepSteering(int steps) {
  StepPercent(SettingsData::Shared()->SteeringSensitivity, kSteeringRange, steps);
}
void ControlSettings::StepSwipe(int steps) { StepPercent(SettingsData::Shared()->SwipeThreshold, kSwipeRange, steps); }

void ControlSettings::RestoreDefaults() {
  SettingsData& settings = *SettingsData::Shared();
  // One batch commits the four values together, so a crash cannot leave only some of them
  // restored.
  DB::BatchSave(settings, [&settings] {
    settings.InputBindings.SetValue(ControlBindings::Defaults().ToText());
    settings.SteeringSensitivity.SetValue(kStandardPercent);
    settings.SwipeThreshold.SetValue(kStandardPercent);
    settings.LeftHandedHud.SetValue(false);
  });
  Input::Shared().SetBindings(ControlBindings::Defaults());
}

}  // namespace gv
