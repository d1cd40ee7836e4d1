/*
 * Runs one food-collecting challenge at a time, with its state in the game data and its start also
 * held in memory as UTC ticks. Initialize has to run before anything that depends on time, since
 * the start in memory is 0 until then. Collected items raise the stored progress to the target,
 * after which ClaimReward pays. The caller asks ShouldMoveToNextChallenge and, when it is true,
 * calls MoveToNextChallenge. First and later challenges both begin in StartChallenge, which resets
 * the stored fields and the start in memory together.
 */
#include "progression/DailyChallengeController.h"

#include "core/device/Device.h"
#include "core/log/DevLog.h"
#include "core/random/Random.h"
#include "localisation/PlaceholderText.h"
#include "localisation/TranslationSource.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "core/engine/LazyShared.h"
#include "progression/NotificationScheduler.h"
#include "progression/StoredLocalTime.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

namespace {
// The seconds are widened to 64 bits before the multiplication, so the product is not formed in
// int.
constexpr int64_t kChallengeTicks = int64_t{DailyChallengeController::secondsInChallenge} * kTicksPerSecond;
constexpr const char* kNotificationId = "daily_challenge";

/// Largest whole number of days d with d * day <= span (also for negative spans).
int64_t WholeDaysIn(int64_t span) {
  // Division truncates toward zero, so a negative span with a remainder needs one more step down:
  // -1 tick gives 0, then -1, while exactly minus one day stays -1.
  const int64_t days = span / kChallengeTicks;
  return (span % kChallengeTicks != 0 && span < 0) ? days - 1 : days;
}
}  // namespace

DailyChallengeController& DailyChallengeController::Shared() { return *LazyShared<DailyChallengeController>::Get(); }

int64_t DailyChallengeController::NowUtcTicks() { return Device::Shared().GetClock().UtcNowTicks(); }

void DailyChallengeController::Initialize() {
  const GameData& data = *GameData::Shared();
  // "None" marks a save without a challenge. The new start is then read back from its stored text
  // below, by the same path as an older save's.
  if (data.CurrentDailyChallengeStartTime.Value() == "None") SetupFirstChallenge();
  if (const std::optional<int64_t> stored = StoredLocalTime::FromText(data.CurrentDailyChallengeStartTime.Value())) {
    startTime = *stored;
    ReportUnknownItemType();
    return;
  }
  // An unreadable start would leave the challenge neither running nor over; begin afresh.
  DevLog::Warning("daily challenge", "the challenge is replaced by a new one starting now");
  // This also resets progress, target, claim and item kind, and sets the start in memory, so no
  // second parse is needed.
  SetupFirstChallenge();
}

void DailyChallengeController::ReportUnknownItemType() const {
  const int stored = GameData::Shared()->CurrentDailyChallengeItemType.Value();
  if (stored >= 0 && stored < kDailyChallengeItemTypeCount) return;
  // A newer version's food kind stays for it to count; this one lets Food0 stand in until the
  // next challenge replaces the kind. The kind is asked for every frame, so it is logged here once.
  DevLog::Warning("daily challenge", "stored item type " + std::to_string(stored) +
                                         " is no food kind this version knows; kept as stored, Food0 stands in");
}

void DailyChallengeController::SetupFirstChallenge() {
  StartChallenge(NowUtcTicks(), static_cast<int>(DailyChallengeItemType::Food0));
}

// The target is copied from the tuning data into the save, so a later tuning change does not move
// the goal of a running challenge. All five fields belong to one challenge and are written in one
// batch; a new field of this kind needs its reset here.
void DailyChallengeController::StartChallenge(int64_t utcTicks, int itemType) {
  const std::string stored = StoredLocalTime::ToText(utcTicks);
  const int target = ConstantsController::Shared().missions.dailyChallengeTarget;
  GameData& data = *GameData::Shared();
  DB::BatchSave(data, [&] {
    data.CurrentDailyChallengeStartTime.SetValue(stored);
    data.CurrentDailyChallengeProgress.SetValue(0);
    data.CurrentDailyChallengeTarget.SetValue(target);
    data.CurrentDailyChallengeWasAwareded.SetValue(false);
    data.CurrentDailyChallengeItemType.SetValue(itemType);
  });
  startTime = utcTicks;
}

bool DailyChallengeController::ReportFoodItemCollected() {
  GameData& data = *GameData::Shared();
  // With a target of 10, the tenth item still counts and returns true, and the eleventh returns
  // false without a save. This keeps the progress from passing the target.
  if (data.CurrentDailyChallengeProgress.Value() >= data.CurrentDailyChallengeTarget.Value()) return false;
  const int next = data.CurrentDailyChallengeProgress.Value() + 1;
  DB::BatchSave(data, [&] { data.CurrentDailyChallengeProgress.SetValue(next); });
  return true;
}

void DailyChallengeController::ReportAwardGiven() {
  GameData& data = *GameData::Shared();
  DB::BatchSave(data, [&] { data.CurrentDailyChallengeWasAwareded.SetValue(true); });
}

int DailyChallengeController::ClaimReward() {
  // Once ReportAwardGiven has set the flag this test fails, so pressing the button again pays 0.
  if (!ShouldGiveReward()) return 0;
  const int reward = ConstantsController::Shared().missions.dailyChallengeReward;
  GameData& data = *GameData::Shared();
  DB::BatchSave(data, [&] { data.CoinAmount.SetValue(data.CoinAmount.Value() + reward); });
  ReportAwardGiven();
  return reward;
}

bool DailyChallengeController::IsDailyChallengeComplete() const {
  const GameData& data = *GameData::Shared();
  return data.CurrentDailyChallengeProgress.Value() >= data.CurrentDailyChallengeTarget.Value();
}

bool DailyChallengeController::ShouldGiveReward() const {
  return IsDailyChallengeComplete() && !GameData::Shared()->CurrentDailyChallengeWasAwareded.Value();
}

bool DailyChallengeController::WasMissionRewarded() const {
  // The flag alone is not enough, because ReportAwardGiven sets it without looking at the
  // progress.
  return IsDailyChallengeComplete() && GameData::Shared()->CurrentDailyChallengeWasAwareded.Value();
}

DailyChallengeItemType DailyChallengeController::GetCurrentItemType() const {
  const int stored = GameData::Shared()->CurrentDailyChallengeItemType.Value();
  // The bounds match those in ReportUnknownItemType and must change with them, or a kind could be
  // replaced here without its log line. The check also keeps the cast within the known kinds.
  if (stored < 0 || stored >= kDailyChallengeItemTypeCount) return DailyChallengeItemType::Food0;
  return static_cast<DailyChallengeItemType>(stored);
}

bool DailyChallengeController::ShouldMoveToNextChallenge() const {
  // A challenge claimed in its third hour stays for the other 21, so finishing early does not
  // bring the next one forward.
  if (WasMissionRewarded()) return NowUtcTicks() > startTime + kChallengeTicks;
  return !IsDailyChallengeComplete() && IsChallengeOver();
}

// Skips whole missed days but keeps the original time of day: 2.5 days after the old start, the
// new one begins 2 days after it and has 12 hours left.
void DailyChallengeController::MoveToNextChallenge() {
  // The last boundary not after now: a challenge that starts on the very tick it would end is
  // never handed out.
  const int64_t newStart = startTime + WholeDaysIn(NowUtcTicks() - startTime) * kChallengeTicks;
  StartChallenge(newStart, Random::Progression().Range(kDailyChallengeItemTypeCount));
}

// Because the seconds are truncated, this is already true in the last partial second: half a
// second left counts as 0.
bool DailyChallengeController::IsChallengeOver() const { return GetWholeSecondsLeft() <= 0; }

int64_t DailyChallengeController::GetWholeSecondsLeft() const {
  return (startTime + kChallengeTicks - NowUtcTicks()) / kTicksPerSecond;
}

std::string DailyChallengeController::GetChallengeTimeLeft() const {
  const int64_t seconds = GetWholeSecondsLeft();
  const TranslationSource& texts = TranslationSource::Shared();
  if (seconds <= 0) return texts.GetString("dc_challenge_over");
  // Leftover seconds are dropped: 3725 seconds give 1 hour and 2 minutes, and the last 59 seconds
  // show 0 and 0.
  return FillPlaceholders(texts.GetString("dc_time_left"),
                          {std::to_string(seconds / secondsInHour), std::to_string(seconds % secondsInHour / secondsInMinute)});
}

std::string DailyChallengeController::GetChallengeProgress() const {
  const GameData& data = *GameData::Shared();
  return std::to_string(data.CurrentDailyChallengeProgress.Value()) + "/" +
         std::to_string(data.CurrentDailyChallengeTarget.Value());
}

float DailyChallengeController::GetChallengePercentage() const {
  const GameData& data = *GameData::Shared();
  const int target = data.CurrentDailyChallengeTarget.Value();
  // Avoids dividing by zero; a target of 0 with progress 0 counts as complete and gives 1.
  if (target <= 0) return IsDailyChallengeComplete() ? 1.0f : 0.0f;
  return static_cast<float>(data.CurrentDailyChallengeProgress.Value()) / static_cast<float>(target);
}

std::string DailyChallengeController::GetChallengeDescription() const {
  return std::to_string(GameData::Shared()->CurrentDailyChallengeTarget.Value());
}

void DailyChallengeController::ScheduleNotifications() {
  NotificationScheduler& scheduler = NotificationScheduler::Shared();
  if (scheduler.HasPermissionToScheduleNotifications()) {
    FinalizeNotifications();
    return;
  }
  // The answer may come much later; it reaches whichever controller is current then.
  scheduler.RequestNotifications([](bool granted) {
    if (granted) Shared().FinalizeNotifications();
  });
}

// Uses the start in memory, so Initialize must have run. Starting a new challenge does not call
// this; ScheduleNotifications has to be called again for the reminder to follow the new start.
void DailyChallengeController::FinalizeNotifications() {
  const TranslationSource& texts = TranslationSource::Shared();
  NotificationScheduler::Shared().ScheduleNotification(texts.GetString("n_daily_title"),
                                                       texts.GetString("n_daily_text"), startTime + kChallengeTicks,
                                                       kNotificationId, false);
}

int64_t DailyChallengeController::StartTimeLocalTicks() const {
  // Takes the offset in force at the start, not now, so a later daylight-saving change does not
  // shift the local start.
  return startTime + Device::Shared().GetClock().LocalOffsetSeconds(startTime) * kTicksPerSecond;
}

}  // namespace gv
