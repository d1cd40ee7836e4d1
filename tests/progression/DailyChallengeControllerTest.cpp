/*
 * Checks the text form of a stored moment and the life of the daily challenge that depends on it.
 * The first two tests feed fixed values to the conversions; the others drive the shared controller
 * against a manual clock, adjustable constants and stored game data. Time passes only when a test
 * sets the clock, and a challenge is replaced only inside Initialize or MoveToNextChallenge, so a
 * case runs as start, collect, advance, then ask. Initialize has to come first, because it turns
 * the stored defaults into a challenge with a start time and a food kind.
 */
#include <gtest/gtest.h>

#include "localisation/TranslationController.h"
#include "progression/DailyChallengeController.h"
#include "progression/RecordingNotificationScheduler.h"
#include "progression/StoredLocalTime.h"
#include "tests/progression/ProgressionFixture.h"

namespace gv {
namespace {

// A challenge lasts this long: one started at 09:00 on 15 March ends at 09:00 on 16 March.
constexpr int64_t kDay = 24 * kTicksPerHour;

// The expected numbers come from outside the code under test, since a round trip alone would also
// pass if both directions shared the same mistake.
TEST(StoredLocalTimeTest, MatchesTicksComputedIndependently) {
  // (local date-time, offset east in seconds, UTC ticks and stored text), computed with Python:
  //   t = (datetime(*local) - timedelta(seconds=offset) - datetime(1, 1, 1)) // timedelta(microseconds=1) * 10
  //   text = t - 2**63
  struct Case {
    CivilTime local;
    int64_t offsetSeconds;
    int64_t utcTicks;
    const char* text;
  };
  const Case cases[] = {
      {{2026, 3, 15, 9, 0, 0}, 3600, 639'091'584'000'000'000, "-8584280452854775808"},
      {{1999, 12, 31, 23, 30, 0}, -5 * 3600, 630'822'978'000'000'000, "-8592549058854775808"},
      {{2041, 7, 4, 12, 0, 0}, 9 * 3600 + 1800, 643'921'146'000'000'000, "-8579450890854775808"},
      {{2026, 12, 23, 0, 0, 0}, 0, 639'335'808'000'000'000, "-8584036228854775808"},
  };
  for (const Case& c : cases) {
    // Subtracting the offset east turns local time into UTC: 09:00 at +3600 is 08:00 UTC, and
    // 23:30 on 31 December 1999 at -5 hours is 04:30 on the following day.
    const int64_t utc = c.local.ToTicks() - c.offsetSeconds * kTicksPerSecond;
    EXPECT_EQ(utc, c.utcTicks) << c.text;
    // The text is the tick count less 2^63, written as a signed number: 639,091,584,000,000,000
    // becomes -8584280452854775808. Moments in range therefore come out negative.
    EXPECT_EQ(StoredLocalTime::ToText(utc), c.text);
    EXPECT_EQ(StoredLocalTime::FromText(c.text), c.utcTicks);
    EXPECT_EQ(StoredLocalTime::Decode(StoredLocalTime::Encode(utc)), utc);
  }
  // Both ends of the range have to survive the round trip, as an off-by-one in the mark would show
  // up here first.
  EXPECT_EQ(StoredLocalTime::Decode(StoredLocalTime::Encode(StoredLocalTime::kMaxTicks)), StoredLocalTime::kMaxTicks);
  EXPECT_EQ(StoredLocalTime::Decode(StoredLocalTime::Encode(0)), 0);
}

// Two kinds of refusal, told apart by their log line: text that does not parse completely as a
// 64-bit number, and a number that parses but is no moment. The trailing space and the value too
// large for 64 bits belong to the first. Adding 2^63 to -1 gives 9223372036854775807 ticks, past
// kMaxTicks, so it belongs to the second.
TEST(StoredLocalTimeTest, TextThatIsNoLocalTimeIsRefusedWithALogLine) {
  struct Case {
    const char* text;
    const char* log;
  };
  const Case cases[] = {
      {"", "is not a number"},
      {"yesterday", "is not a number"},
      {"-8584280452854775808 ", "is not a number"},
      {"-99999999999999999999", "is not a number"},
      {"639091584000000000", "is not a local date-time"},  // no local mark
      {"-1", "is not a local date-time"},                  // beyond the last representable moment
  };
  for (const Case& c : cases) {
    // Emptied for each row, or a line logged by an earlier row could satisfy the check below.
    DevLog::Clear();
    EXPECT_FALSE(StoredLocalTime::FromText(c.text)) << c.text;
    EXPECT_TRUE(DevLog::Contains(c.log)) << c.text;
  }
}

class DailyChallengeTest : public ProgressionTest {
 protected:
  // Set before a test can call Initialize, and different from the stored default of 10, so a
  // challenge that shows 12 has taken its target from the constants.
  DailyChallengeTest() { constants->missions.dailyChallengeTarget = 12; }

  DailyChallengeController& Challenge() { return DailyChallengeController::Shared(); }
  void Collect(int items) {
    for (int i = 0; i < items; ++i) Challenge().ReportFoodItemCollected();
  }
  void Advance(int64_t ticks) { clock->SetUtcTicks(clock->UtcNowTicks() + ticks); }
  /// The screens' per-frame check.
  void ScreenFrame() {
    // The move is made only when the check agrees, so a frame with nothing due leaves start,
    // progress and food kind alone.
    if (Challenge().ShouldMoveToNextChallenge()) Challenge().MoveToNextChallenge();
  }
};

TEST_F(DailyChallengeTest, FirstStartBeginsNowWithTheFirstFoodAndTheTunedTarget) {
  // The defaults before a first start; Initialize has to replace both.
  EXPECT_EQ(Data().CurrentDailyChallengeTarget.Value(), 10);
  EXPECT_EQ(Data().CurrentDailyChallengeItemType.Value(), -1);
  Challenge().Initialize();
  // This is 09:00 UTC on 15 March 2026: 36,000,000,000 ticks, or one hour, above the 08:00 UTC
  // value in the conversion table.
  EXPECT_EQ(Data().CurrentDailyChallengeStartTime.Value(), "-8584280416854775808");
  EXPECT_EQ(Challenge().StartTimeUtcTicks(), kStartTicks);
  EXPECT_EQ(Challenge().GetCurrentItemType(), DailyChallengeItemType::Food0);
  EXPECT_EQ(Challenge().GetChallengeProgress(), "0/12");
  EXPECT_EQ(Challenge().GetChallengeDescription(), "12");
  EXPECT_EQ(Challenge().GetChallengeTimeLeft(), "24h 0m");
  EXPECT_FALSE(Challenge().ShouldGiveReward());

  Advance(5 * kTicksPerHour);
  Challenge().Initialize();  // a later launch keeps the challenge
  EXPECT_EQ(Challenge().StartTimeUtcTicks(), kStartTicks);
}

TEST_F(DailyChallengeTest, ItemsCountUpToTheTargetOnly) {
  Challenge().Initialize();
  Collect(11);
  // The twelfth item is counted and answers true; the thirteenth answers false and leaves progress
  // at 12.
  EXPECT_TRUE(Challenge().ReportFoodItemCollected());
  EXPECT_FLOAT_EQ(Challenge().GetChallengePercentage(), 1.0f);
  EXPECT_FALSE(Challenge().ReportFoodItemCollected());
  EXPECT_EQ(Data().CurrentDailyChallengeProgress.Value(), 12);
  EXPECT_TRUE(Challenge().ShouldGiveReward());
  // Changed after the challenge is complete and still paid, so the amount is read when the reward
  // is claimed. 40 + 750 gives 790, and the second claim adds nothing.
  constants->missions.dailyChallengeReward = 750;
  SetCoins(40);
  EXPECT_EQ(Challenge().ClaimReward(), 750);
  EXPECT_EQ(Challenge().ClaimReward(), 0);  // paid once
  EXPECT_EQ(Data().CoinAmount.Value(), 790);
  EXPECT_FALSE(Challenge().ShouldGiveReward());
  EXPECT_TRUE(Challenge().WasMissionRewarded());
}

TEST_F(DailyChallengeTest, NothingIsClaimedBeforeTheTargetIsReached) {
  Challenge().Initialize();
  Collect(11);
  // One item short, the claim must leave the award flag alone as well as the coins; a flag set
  // here would cost the player the reward once the target is reached.
  EXPECT_EQ(Challenge().ClaimReward(), 0);
  EXPECT_EQ(Data().CoinAmount.Value(), 0);
  EXPECT_FALSE(Data().CurrentDailyChallengeWasAwareded.Value());
}

TEST_F(DailyChallengeTest, UnfinishedChallengeSeenDaysLaterRestartsOnItsTimeOfDay) {
  Challenge().Initialize();  // 09:00
  Collect(3);
  Advance(3 * kDay + 5 * kTicksPerHour);  // 14:00 three days later
  EXPECT_TRUE(Challenge().IsChallengeOver());
  ASSERT_TRUE(Challenge().ShouldMoveToNextChallenge());
  // Makes the draw take the last candidate, which pins the next food kind to Food5.
  FixRandomWord(0xFFFFFFFFu);
  Challenge().MoveToNextChallenge();
  // The old start moves by whole days instead of jumping to now. 3 days and 5 hours have passed,
  // so it moves 3 days to 09:00 that morning, and 24 - 5 leaves 19 hours.
  EXPECT_EQ(Challenge().StartTimeUtcTicks(), kStartTicks + 3 * kDay);
  // The stored text has to follow the value in memory, or the next launch would load a different
  // start.
  EXPECT_EQ(StoredLocalTime::FromText(Data().CurrentDailyChallengeStartTime.Value()), kStartTicks + 3 * kDay);
  EXPECT_EQ(Challenge().GetChallengeTimeLeft(), "19h 0m");
  EXPECT_EQ(Challenge().GetChallengeProgress(), "0/12");
  EXPECT_EQ(Challenge().GetCurrentItemType(), DailyChallengeItemType::Food5);
  EXPECT_FALSE(Challenge().ShouldMoveToNextChallenge());
}

TEST_F(DailyChallengeTest, ChallengeOnTheVeryTickItEndsIsReplacedByOneStartingThen) {
  Challenge().Initialize();
  // Exactly two days on, the clock stands where one period ends and the next begins. The later
  // period is taken; a start one day earlier would leave no time at all.
  Advance(2 * kDay);
  ScreenFrame();
  EXPECT_EQ(Challenge().StartTimeUtcTicks(), kStartTicks + 2 * kDay);
  EXPECT_EQ(Challenge().GetChallengeTimeLeft(), "24h 0m");
}

TEST_F(DailyChallengeTest, CompleteUnclaimedStaysAndClaimedMovesOnOnceItsDayIsOver) {
  Challenge().Initialize();
  Collect(12);
  Advance(4 * kDay);
  // The day ended long ago, yet this frame moves nothing: a reward not yet claimed holds the
  // challenge in place, as moving on would lose it.
  ScreenFrame();
  EXPECT_TRUE(Challenge().ShouldGiveReward());
  EXPECT_EQ(Challenge().StartTimeUtcTicks(), kStartTicks);
  EXPECT_EQ(Challenge().GetChallengeTimeLeft(), "Challenge Over");

  // Once the award is marked as given the hold is gone. The next frame moves the start by four
  // whole days and clears the flag, so the new challenge can be rewarded in its turn.
  Challenge().ReportAwardGiven();
  ScreenFrame();
  EXPECT_EQ(Challenge().StartTimeUtcTicks(), kStartTicks + 4 * kDay);
  EXPECT_FALSE(Challenge().WasMissionRewarded());
  EXPECT_FALSE(Data().CurrentDailyChallengeWasAwareded.Value());
}

TEST_F(DailyChallengeTest, ClaimedChallengeWaitsForTheEndOfItsDay) {
  Challenge().Initialize();
  Collect(12);
  Challenge().ReportAwardGiven();
  Advance(kDay);
  ScreenFrame();
  EXPECT_EQ(Challenge().StartTimeUtcTicks(), kStartTicks);  // not later than the end yet
  // The comparison is strict: at start + 24 hours the claimed challenge still stands, one tick
  // later it is replaced. The new start is the old end, without the extra tick.
  Advance(1);
  ScreenFrame();
  EXPECT_EQ(Challenge().StartTimeUtcTicks(), kStartTicks + kDay);
}

TEST_F(DailyChallengeTest, TimeLeftText) {
  Challenge().Initialize();
  struct Case {
    int64_t ticksBeforeEnd;
    const char* text;
  };
  const Case cases[] = {
      {(5 * 3600 + 7 * 60 + 59) * kTicksPerSecond, "5h 7m"},
      {59 * kTicksPerSecond, "0h 0m"},
      {kTicksPerSecond, "0h 0m"},
      {kTicksPerSecond - 1, "Challenge Over"},  // the fraction of a second is dropped
      {0, "Challenge Over"},
      {-kTicksPerHour, "Challenge Over"},
  };
  for (const Case& c : cases) {
    // The clock is placed relative to the end, so a negative row lies past it. Minutes are cut,
    // not rounded: 5 h 7 min 59 s reads "5h 7m", and a last full second still reads "0h 0m".
    clock->SetUtcTicks(kStartTicks + kDay - c.ticksBeforeEnd);
    EXPECT_EQ(Challenge().GetChallengeTimeLeft(), c.text) << c.ticksBeforeEnd;
  }
}

TEST_F(DailyChallengeTest, TimeLeftTextIsInThePlayersLanguage) {
  Challenge().Initialize();
  TranslationController controller;
  controller.SetTable(TranslationTable::ReadFile(engine->Templates().ResolveDataPath(TranslationController::kDefaultTableFile)));
  // In test mode testLanguage decides the language, so the loop can switch it from row to row on
  // one controller.
  controller.testMode = true;
  TranslationSource::Install(&controller);
  struct Case {
    TestLanguage language;
    const char* running;
    const char* over;
  };
  const Case cases[] = {
      {TestLanguage::German, "5 Std. 7 Min.", "Challenge vorbei"},
      {TestLanguage::Korean, "5시간 7분", "도전 종료"},
  };
  for (const Case& c : cases) {
    controller.testLanguage = c.language;
    clock->SetUtcTicks(kStartTicks + kDay - (5 * 3600 + 7 * 60 + 59) * kTicksPerSecond);
    EXPECT_EQ(Challenge().GetChallengeTimeLeft(), c.running);
    clock->SetUtcTicks(kStartTicks + kDay);
    EXPECT_EQ(Challenge().GetChallengeTimeLeft(), c.over);
  }
}

TEST_F(DailyChallengeTest, ChangeOfTheLocalOffsetDoesNotShiftTheChallenge) {
  clock->SetOffsetSeconds(3600);
  Challenge().Initialize();
  Advance(20 * kTicksPerHour);
  clock->SetOffsetSeconds(-7 * 3600);  // flown west
  Challenge().Initialize();
  EXPECT_EQ(Challenge().StartTimeUtcTicks(), kStartTicks);
  // Only the local reading of the start moves, from 10:00 at +1 hour to 02:00 at -7 hours. The UTC
  // start is what time is counted from, so 20 hours gone leave 4.
  EXPECT_EQ(Challenge().StartTimeLocalTicks(), kStartTicks - 7 * kTicksPerHour);
  EXPECT_EQ(Challenge().GetChallengeTimeLeft(), "4h 0m");
  EXPECT_FALSE(Challenge().ShouldMoveToNextChallenge());
}

TEST_F(DailyChallengeTest, DamagedStoredStateIsLoggedAndReplaced) {
  DB::BatchSave(Data(), [&] {
    Data().CurrentDailyChallengeStartTime.SetValue("last tuesday");
    Data().CurrentDailyChallengeProgress.SetValue(4);
  });
  // An unreadable start leaves nothing to count days from, so a new challenge begins now and the
  // stored progress of 4 goes with the old one.
  Challenge().Initialize();
  EXPECT_TRUE(DevLog::Contains("is not a number"));
  EXPECT_EQ(Challenge().StartTimeUtcTicks(), kStartTicks);
  EXPECT_EQ(Challenge().GetChallengeProgress(), "0/12");
  EXPECT_EQ(StoredLocalTime::FromText(Data().CurrentDailyChallengeStartTime.Value()), kStartTicks);

  DB::BatchSave(Data(), [&] {
    Data().CurrentDailyChallengeItemType.SetValue(9);
    Data().CurrentDailyChallengeProgress.SetValue(5);
  });
  // Asked before Initialize has looked at the stored 9, so the getter has to cope with an unknown
  // number by itself.
  EXPECT_EQ(Challenge().GetCurrentItemType(), DailyChallengeItemType::Food0);
  Challenge().Initialize();
  // A newer version's food kind: Food0 stands in, and the stored kind stays for that version.
  EXPECT_TRUE(DevLog::Contains("stored item type 9 is no food kind this version knows; kept as stored"));
  EXPECT_EQ(Challenge().GetCurrentItemType(), DailyChallengeItemType::Food0);
  // Progress goes from 5 to 6, so an unknown kind does not stop collecting, and saving that
  // progress must not write Food0 over the stored 9.
  Challenge().ReportFoodItemCollected();
  EXPECT_EQ(Data().CurrentDailyChallengeItemType.Value(), 9);
  EXPECT_EQ(Challenge().GetChallengeProgress(), "6/12");
}

TEST_F(DailyChallengeTest, NotificationsAreScheduledForTheNextChallengeOnlyWithPermission) {
  RecordingNotificationScheduler scheduler;
  NotificationScheduler::Install(&scheduler);
  Challenge().Initialize();

  // The request is made but has no answer yet, so nothing may be scheduled.
  Challenge().ScheduleNotifications();
  EXPECT_EQ(scheduler.requests, 1);
  EXPECT_TRUE(scheduler.scheduled.empty());

  scheduler.answerRequests = true;
  scheduler.permissionGranted = false;
  Challenge().ScheduleNotifications();
  EXPECT_TRUE(scheduler.scheduled.empty());

  scheduler.permissionGranted = true;
  Challenge().ScheduleNotifications();
  ASSERT_EQ(scheduler.scheduled.size(), 1u);
  // Three calls have led to two requests, so scheduling does not ask for permission every time.
  EXPECT_EQ(scheduler.requests, 2);
  // The notification is due when the running challenge ends, not a day after the call.
  EXPECT_EQ(scheduler.scheduled[0].utcTicks, kStartTicks + kDay);
  EXPECT_EQ(scheduler.scheduled[0].id, "daily_challenge");
  EXPECT_EQ(scheduler.scheduled[0].title, "Daily challenge");
  EXPECT_FALSE(scheduler.scheduled[0].repeat);
}

}  // namespace
}  // namespace gv
