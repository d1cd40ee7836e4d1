/*
 * Checks that the UTC date alone picks the day's ride and leaderboard, and that the day's best
 * score, recording and ghost are kept or replaced together. A test sets the clock, hands rides to
 * SettleRide, then reads back the best, the stored bytes and the board. The day follows the clock,
 * so moving it past midnight is enough to start over. Recordings are stored as text behind their
 * day, which lets a test put damaged ones straight into the store.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/log/DevLog.h"
#include "persistence/GameData.h"
#include "progression/DailyRideController.h"
#include "services/gameservices/GameServicesController.h"
#include "services/gameservices/LocalGameServiceClient.h"
#include "tests/progression/ProgressionFixture.h"

namespace gv {
namespace {

class DailyRideControllerTest : public ProgressionTest {
 protected:
  DailyRideControllerTest() {
    // Installed before the sign-in, so that Authenticate already meets this client.
    GameServiceClient::Install(&service);
    GameServicesController::Shared().Authenticate({});
  }
  // A destructor's body runs before the members are destroyed, so the client is uninstalled while
  // service still exists.
  ~DailyRideControllerTest() override { GameServiceClient::Install(nullptr); }

  static void SetUtc(ManualClock& clock, int year, int month, int day, int hour, int minute = 0) {
    clock.SetUtcTicks(CivilTime{year, month, day, hour, minute, 0}.ToTicks());
  }
  /// The scores of a leaderboard, best first.
  static std::vector<std::string> Board(const std::string& id) {
    std::vector<std::string> scores;
    // The list arrives lowest score first, hence the reverse walk. The lambda fills a local by
    // reference, so the callback has to run before this call returns; a later answer would write
    // to a vector that is gone.
    GameServicesController::Shared().GetScoresFromLeaderboard(id, 50, [&](const std::vector<LeaderboardScore>& list) {
      for (auto it = list.rbegin(); it != list.rend(); ++it) scores.push_back(it->formattedScore);
    });
    return scores;
  }

  LocalGameServiceClient service;
  DailyRideController& daily = DailyRideController::Shared();
};

TEST_F(DailyRideControllerTest, TheDayAndItsSeedComeFromTheUtcDateAlone) {
  const struct {
    int hour, minute;
    int64_t offsetSeconds;  ///< the device's time zone, which must not matter
  } sameDay[] = {{0, 0, 0}, {12, 30, 14 * 3600}, {23, 59, -11 * 3600}};
  for (const auto& c : sameDay) {
    SetUtc(*clock, 2026, 12, 25, c.hour, c.minute);
    // The middle row is the telling one: 12:30 UTC at +14 hours is already 02:30 on 26 December on
    // the device, yet the day must stay the 25th.
    clock->SetOffsetSeconds(c.offsetSeconds);
    EXPECT_EQ(daily.Today(), "2026-12-25");
    EXPECT_EQ(daily.TodaysSeed(), DailyRideController::SeedForDay("2026-12-25"));
    EXPECT_EQ(daily.TodaysLeaderboardId(), "daily-2026-12-25");
  }
  // Stored state has no say: a rich player on another install gets the same day and seed.
  SetCoins(99999);
  EXPECT_EQ(daily.TodaysSeed(), DailyRideController::SeedForDay("2026-12-25"));

  EXPECT_EQ(DailyRideController::DayText(CivilTime{2027, 1, 1, 0, 0, 0}.ToTicks()), "2027-01-01");
  EXPECT_EQ(DailyRideController::DayText(CivilTime{2028, 2, 29, 23, 59, 59}.ToTicks()), "2028-02-29");

  // A year of days gives a year of different seeds.
  std::set<uint64_t> seeds;
  // Day 0 is 1 January 2026 and day 365 is 1 January 2027, so the run also crosses a year's end.
  // Widening day to 64 bits keeps the product, up to 315,360,000,000,000 ticks, from overflowing.
  for (int day = 0; day < 366; ++day) {
    seeds.insert(DailyRideController::SeedForDay(
        DailyRideController::DayText(CivilTime{2026, 1, 1, 12, 0, 0}.ToTicks() + int64_t{day} * 86400 * kTicksPerSecond)));
  }
  EXPECT_EQ(seeds.size(), 366u);
}

TEST_F(DailyRideControllerTest, TheDaysBestAndItsRecordingAreReplacedOnlyWhenBeaten) {
  SetUtc(*clock, 2026, 12, 25, 9);
  const std::vector<uint8_t> first{0x47, 0x56, 0x00, 0xff};
  const std::vector<uint8_t> lower{0x01};
  const std::vector<uint8_t> equal{0x02};
  const std::vector<uint8_t> better{0x10, 0xab};
  const struct {
    int score;
    const std::vector<uint8_t>* recording;
    bool newBest;
    int best;
    const std::vector<uint8_t>* kept;
  } rides[] = {
      {1200, &first, true, 1200, &first},
      {800, &lower, false, 1200, &first},
      {1200, &equal, false, 1200, &first},  // a tie does not beat the best
      {4100, &better, true, 4100, &better},
  };
  // The same bytes serve as recording and ghost, so the kept column tells which ride's data
  // survived. The rows build on each other and their order matters: 800 and the second 1200 are
  // judged against the first 1200.
  for (const auto& ride : rides) {
    SCOPED_TRACE(ride.score);
    EXPECT_EQ(daily.SettleRide(ride.score, *ride.recording, *ride.recording), ride.newBest);
    EXPECT_EQ(daily.TodaysBest(), ride.best);
    EXPECT_EQ(daily.TodaysBestRecording(), *ride.kept);
    EXPECT_EQ(daily.TodaysBestGhost(), *ride.kept);
  }
  EXPECT_EQ(Data().HighScore.Value(), 0) << "the all-time high score is not the daily ride's";
  // Only the rides that set a new best appear; 800 and the tied 1200 add no line.
  EXPECT_EQ(Board("daily-2026-12-25"), (std::vector<std::string>{"4,100", "1,200"}));

  // The next day starts from nothing: yesterday's best counts for nothing, its recording is
  // dropped, and the new day's board is its own.
  SetUtc(*clock, 2026, 12, 26, 0, 5);
  EXPECT_EQ(daily.TodaysBest(), 0);
  EXPECT_EQ(daily.TodaysBestRecording(), std::nullopt);
  EXPECT_EQ(daily.TodaysBestGhost(), std::nullopt);
  // Yesterday's data has to be gone from the store itself, not merely hidden because its date no
  // longer matches.
  EXPECT_FALSE(store->HasKey(DailyRideController::kRecordingKey));
  EXPECT_FALSE(store->HasKey(DailyRideController::kGhostKey));
  // 300 would have lost to yesterday's 4100 but is enough for an empty day. A ride may also settle
  // without a ghost.
  EXPECT_TRUE(daily.SettleRide(300, lower, std::nullopt));
  EXPECT_EQ(daily.TodaysBest(), 300);
  EXPECT_EQ(Board("daily-2026-12-26"), (std::vector<std::string>{"300"}));
  EXPECT_EQ(Board("daily-2026-12-25"), (std::vector<std::string>{"4,100", "1,200"}));
}

TEST_F(DailyRideControllerTest, ADamagedStoredRecordingIsALogLineAndNoRecording) {
  SetUtc(*clock, 2026, 12, 25, 9);
  // The stored form is the day, a colon, then two lowercase hex digits per byte. These break it in
  // turn: g is no hex digit, abc has an odd length, the third has no day, and the last uses
  // capitals.
  for (const char* stored : {"2026-12-25:4g", "2026-12-25:abc", "no day at all", "2026-12-25:ABCD"}) {
    SCOPED_TRACE(stored);
    DevLog::Clear();
    store->SetString(DailyRideController::kRecordingKey, stored);
    EXPECT_EQ(daily.TodaysBestRecording(), std::nullopt);
    EXPECT_TRUE(DevLog::HasError("daily ride"));
    // Reading removes the damaged text, so the same error is not met again on the next read.
    EXPECT_FALSE(store->HasKey(DailyRideController::kRecordingKey));
  }
  store->SetString(DailyRideController::kRecordingKey, "2026-12-25:");
  EXPECT_EQ(daily.TodaysBestRecording(), std::vector<uint8_t>{}) << "an empty recording reads; the replay refuses it";
}

}  // namespace
}  // namespace gv
