#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

/// The daily ride: one course a day, the same for every player. Its seed comes from the UTC date
/// alone (nothing stored on the device changes it), so two players who ride on the same calendar
/// day lay the same tiles in the same order. The ride has its own best score of the day, its own
/// leaderboard per day ("daily-2026-12-25") and keeps the day's best ride, as its run recording and
/// as the track its ghost rides; a new day starts from nothing and drops the older day's ride.
///
/// Everything else of a daily ride (coins, statistics, missions) is settled like any run.
class DailyRideController {
 public:
  static constexpr std::string_view kLeaderboardPrefix = "daily-";
  /// Preferences key of the best ride's recording: "YYYY-MM-DD:" and the bytes as hexadecimal.
  /// Kept beside the game data rather than in it, so the cloud copy of the game data stays small.
  static constexpr std::string_view kRecordingKey = "DailyRide.BestRecording";
  /// Preferences key of the best ride's ghost track, stored the same way.
  static constexpr std::string_view kGhostKey = "DailyRide.BestGhost";

  /// Created on first use; a fresh one with every engine.
  static DailyRideController& Shared();

  /// "YYYY-MM-DD" of the UTC day the ticks fall on.
  static std::string DayText(int64_t utcTicks);
  /// The course seed of a day; spread over all 64 bits so neighbouring days share nothing.
  static uint64_t SeedForDay(std::string_view day);

  /// Today by the device's clock in UTC.
  std::string Today() const;
  uint64_t TodaysSeed() const { return SeedForDay(Today()); }
  std::string TodaysLeaderboardId() const { return std::string(kLeaderboardPrefix) + Today(); }

  /// A daily ride is under way (from its start until the next main run starts).
  bool IsRiding() const { return isRiding_; }
  void BeginRide();
  void EndRide() { isRiding_ = false; }

  /// Today's best daily score; 0 when today has none yet (a stored best of an earlier day counts
  /// for nothing).
  int TodaysBest() const;
  /// Settles a finished daily ride: when `score` beats today's best it becomes the best (one batch
  /// save), and the ride's recording and ghost track, each when given, replace the stored ones.
  /// Posts the day's best to the day's leaderboard either way. Returns whether the ride was a new
  /// best of the day.
  bool SettleRide(int score, const std::optional<std::vector<uint8_t>>& recording,
                  const std::optional<std::vector<uint8_t>>& ghostTrack);

  /// The recording and the ghost track of today's best ride; nothing when today has none. One
  /// stored for an earlier day is deleted; one that does not read as hexadecimal is logged and
  /// deleted.
  std::optional<std::vector<uint8_t>> TodaysBestRecording() const { return ReadTodays(kRecordingKey); }
  std::optional<std::vector<uint8_t>> TodaysBestGhost() const { return ReadTodays(kGhostKey); }

 private:
  std::optional<std::vector<uint8_t>> ReadTodays(std::string_view key) const;
  static void Store(std::string_view key, const std::string& day, std::span<const uint8_t> bytes);

  bool isRiding_ = false;
};

}  // namespace gv
