/*
 * Turns the saved comfort settings into values the interface can apply directly, checking the two
 * integer settings and copying the three switches as they are. Reading writes nothing back, so a
 * rejected value stays in the store and the next Read finds it again. It reaches the log only when
 * a caller runs LogRejected on the result.
 */
#include "ui/screens/settings/DisplayComfort.h"

#include <algorithm>
#include <string>

#include "core/device/Device.h"
#include "core/log/DevLog.h"
#include "persistence/SettingsData.h"

namespace gv {

namespace {

bool IsOfferedTextSize(int percent) {
  return std::find(DisplayComfort::kTextSizes.begin(), DisplayComfort::kTextSizes.end(), percent) !=
         DisplayComfort::kTextSizes.end();
}

}  // namespace

DisplayComfort DisplayComfort::Read() {
  const SettingsData& settings = *SettingsData::Shared();
  DisplayComfort comfort;
  const int textSize = settings.TextSize.Value();
  if (IsOfferedTextSize(textSize)) {
    comfort.textSizePercent = textSize;
  } else {
    comfort.rejectedTextSize = textSize;
  }
  const int motion = settings.ReducedMotion.Value();
  if (motion == 0 || motion == 1) {
    comfort.reducedMotion = motion == 1;
  } else {
    // -1 means the player has not chosen, so it is not reported; a saved 2 follows the system as
    // well but is kept for the log.
    if (motion != -1) comfort.rejectedReducedMotion = motion;
    comfort.reducedMotion = Device::Shared().PrefersReducedMotion();
  }
  comfort.highContrastHud = settings.HighContrastHud.Value();
  comfort.colourSafePalette = settings.ColourSafePalette.Value();
  comfort.soundCaptions = settings.SoundCaptions.Value();
  return comfort;
}

void DisplayComfort::LogRejected() const {
  if (rejectedTextSize) {
    DevLog::Warning("settings: TextSize",
                    std::to_string(*rejectedTextSize) + " is no offered text size; the text is shown at 100 %");
  }
  if (rejectedReducedMotion) {
    DevLog::Warning("settings: ReducedMotion", std::to_string(*rejectedReducedMotion) +
                                                   " is not -1, 0 or 1; reduced motion follows the system");
  }
}

int DisplayComfort::NextTextSize(int percent) {
  const auto at = std::find(kTextSizes.begin(), kTextSizes.end(), percent);
  // The end test comes first because at + 1 is not valid there. 100 gives 115, 115 gives 130, and
  // both 130 and an unoffered 120 give 100.
  if (at == kTextSizes.end() || at + 1 == kTextSizes.end()) return kTextSizes.front();
  return *(at + 1);
}

}  // namespace gv
