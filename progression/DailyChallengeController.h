#pragma once

#include <cstdint>
#include <string>

#include "run/tuning/TuningEnums.h"

namespace gv {

/// The daily challenge: collect dailyChallengeTarget food items of one kind within 24 hours,
/// then claim dailyChallengeReward coins. State lives in the game data (the CurrentDailyChallenge
/// fields); time comes from the device clock.
///
/// The 24 hours are real hours: the start is kept as a UTC moment and compared with the current
/// UTC moment, so a change of the device's offset (travel, daylight saving) neither shortens nor
/// lengthens a challenge. New challenges start on a whole number of days after the first one.
class DailyChallengeController {
 public:
  static constexpr int secondsInChallenge = 86400;
  static constexpr int secondsInMinute = 60;
  static constexpr int secondsInHour = 3600;
  static constexpr int secondsInDay = 86400;

  /// Created on first use; a fresh one with every engine.
  static DailyChallengeController& Shared();

  /// Starts the first challenge when none was stored, then reads the start time. A stored start
  /// time that cannot be read is logged and replaced by a first challenge starting now; a stored
  /// item type that is no food kind is logged and stored as Food0, keeping the progress.
  void Initialize();

  /// Counts one collected item while the target is not reached (true); false otherwise, and
  /// nothing changes.
  bool ReportFoodItemCollected();
  /// Marks the reward as claimed; the caller pays the coins in its own batch save just before.
  void ReportAwardGiven();
  /// The reward buttons' claim: while ShouldGiveReward, adds dailyChallengeReward to the coins
  /// (one batch save), then ReportAwardGiven. Returns the coins paid (0 when nothing was due).
  int ClaimReward();

  bool IsDailyChallengeComplete() const;
  bool ShouldGiveReward() const;    ///< complete and not yet claimed
  bool WasMissionRewarded() const;  ///< complete and claimed
  /// The stored food kind; Food0 when the stored number is no kind this version knows (logged by
  /// Initialize, which keeps the number as stored).
  DailyChallengeItemType GetCurrentItemType() const;

  /// Claimed and its 24 hours passed, or unfinished and over. A complete, unclaimed challenge
  /// stays until it is claimed.
  bool ShouldMoveToNextChallenge() const;
  /// Starts the next challenge at the last day boundary of the old one that is not after now,
  /// with a random food kind.
  void MoveToNextChallenge();
  bool IsChallengeOver() const;
  /// Whole seconds until the end, the fraction dropped toward zero (negative once over).
  int64_t GetWholeSecondsLeft() const;
  /// "Challenge Over", or "<hours>h <minutes>m" of the time left.
  std::string GetChallengeTimeLeft() const;
  std::string GetChallengeProgress() const;     ///< "progress/target"
  float GetChallengePercentage() const;         ///< progress / target, not clamped
  std::string GetChallengeDescription() const;  ///< the target, to follow the screen's text

  /// With permission, schedules one reminder for the moment the next challenge begins; without,
  /// asks for permission and schedules it if the answer is yes.
  void ScheduleNotifications();

  /// Start of the current challenge as a UTC moment (ticks) and in the device's local time.
  int64_t StartTimeUtcTicks() const { return startTime; }
  int64_t StartTimeLocalTicks() const;

 private:
  void SetupFirstChallenge();
  void ReportUnknownItemType() const;
  void StartChallenge(int64_t utcTicks, int itemType);
  void FinalizeNotifications();
  static int64_t NowUtcTicks();

  int64_t startTime = 0;  ///< UTC ticks of the current challenge's start
};

}  // namespace gv
