#pragma once

#include <array>
#include <optional>

namespace gv {

/// The player's seeing, motion and sound comfort as the game applies it, read from the saved
/// settings. A saved value no settings screen offers (an edited or damaged store) reads as the
/// default; it is kept aside so whoever applies the settings can log it once.
struct DisplayComfort {
  /// The text sizes offered, percent of the authored size; the first is the default.
  static constexpr std::array<int, 3> kTextSizes{100, 115, 130};

  int textSizePercent = kTextSizes[0];
  bool highContrastHud = false;
  bool colourSafePalette = false;
  bool reducedMotion = false;  ///< the player's choice, or the system's wish while there is none
  bool soundCaptions = false;
  std::optional<int> rejectedTextSize;      ///< a saved text size that is not offered
  std::optional<int> rejectedReducedMotion;  ///< a saved reduced-motion value other than -1, 0, 1

  /// What the saved settings ask for now.
  static DisplayComfort Read();
  /// The text size after `percent` in the offered order, back to the first after the last.
  static int NextTextSize(int percent);

  /// A development-log line for each rejected value.
  void LogRejected() const;

  float TextScale() const { return static_cast<float>(textSizePercent) / 100.0f; }

  bool operator==(const DisplayComfort&) const = default;
};

}  // namespace gv
