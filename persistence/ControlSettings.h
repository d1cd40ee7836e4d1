#pragma once

#include <string_view>

#include "core/input/ControlBindings.h"

namespace gv {

class IntValue;
class SettingsData;

/// The player's control settings as the game uses them: the saved bindings, steering sensitivity
/// and swipe length, each checked on reading. A saved value that is malformed or out of
/// range is a log line and reads as its default, so the controls always work.
class ControlSettings {
 public:
  /// A percentage the player steps through: 100 is the game's standard feel.
  struct PercentRange {
    int min;
    int max;
    int step;
  };
  static constexpr int kStandardPercent = 100;
  /// Half to twice the standard steering: below half a drag barely moves the skater, above twice
  /// a twitch crosses the course.
  static constexpr PercentRange kSteeringRange{50, 200, 10};
  /// From 2 % to 10 % of the screen's width at the standard 5 %: shorter grabs on a jitter,
  /// longer needs a sweep of the thumb.
  static constexpr PercentRange kSwipeRange{40, 200, 10};

  static ControlBindings Bindings(const SettingsData& settings);
  /// Saves the bindings in one batch save and hands them to input.
  static void SaveBindings(const ControlBindings& bindings);

  /// Factor on the standard steering (1 at 100 %).
  static float SteeringScale(const SettingsData& settings);
  /// Factor on the standard swipe distance (1 at 100 %).
  static float SwipeScale(const SettingsData& settings);
  static int SteeringPercent(const SettingsData& settings);
  static int SwipePercent(const SettingsData& settings);
  /// Moves the percentage by `steps` of its range's step, kept within the range, and saves it.
  static void StepSteering(int steps);
  static void StepSwipe(int steps);

  /// The shipped controls again: bindings, steering, swipe distance and the right-handed HUD, in
  /// one batch save.
  static void RestoreDefaults();

 private:
  static int CheckedPercent(const IntValue& value, PercentRange range);
  static void StepPercent(IntValue& value, PercentRange range, int steps);
};

}  // namespace gv
