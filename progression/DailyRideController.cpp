/*
 * Gives each UTC day one text such as "2026-12-25", which seeds the course, names the leaderboard
 * and marks which stored values still count. The best score lives in the game data next to its
 * day, while the recording and ghost track live in the preferences as day, colon and hexadecimal
 * bytes. Reads compare the stored day with today, so a change of date needs no reset step.
 * SettleRide is the writer of all of these, and ReadTodays undoes what Store wrote.
 */
#include "progression/DailyRideController.h"

#include <cstdio>

#include "core/device/Device.h"
#include "core/engine/LazyShared.h"
#include "core/log/DevLog.h"
#include "core/prefs/Preferences.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "services/gameservices/GameServicesController.h"

namespace gv {

namespace {
constexpr const char* kDailyRideLog = "daily ride";
constexpr char kRecordingDaySeparator = ':';
constexpr std::string_view kHexDigits = "0123456789abcdef";

// Accepts lower case only, which is what Store writes; 'A' gives -1 and makes FromHex refuse the
// whole text.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Turns two digits into one byte, high digit first: "0aff" becomes 10 and 255. Empty text is valid
// and gives an empty vector, which is not the same as nothing.
std::optional<std::vector<uint8_t>> FromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigitValue(text[i]);
    const int low = HexDigitValue(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(high * 16 + low));
  }
  return bytes;
}
}  // namespace

DailyRideController& DailyRideController::Shared() { return *LazyShared<DailyRideController>::Get(); }

// The zero padding is part of the identity of a day: this text is hashed, compared and put in
// leaderboard names, so another format would change the courses and orphan stored bests.
std::string DailyRideController::DayText(int64_t utcTicks) {
  const CivilTime date = CivilTime::FromTicks(utcTicks);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

uint64_t DailyRideController::SeedForDay(std::string_view day) {
  // FNV-1a over the day's text, then the splitmix64 finaliser: days one apart differ in about
  // half their seed bits.
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : day) {
    // The cast keeps a char above 127 from being sign-extended into the upper bits where char is
    // signed.
    hash ^= static_cast<uint8_t>(c);
    hash *= 0x100000001b3ULL;
  }
  // Each shift-and-xor and each odd multiplication can be undone, so two different hashes never
  // end as the same seed. Overflow wraps, as unsigned arithmetic does.
  hash ^= hash >> 30;
  hash *= 0xbf58476d1ce4e5b9ULL;
  hash ^= hash >> 27;
  hash *= 0x94d049bb133111ebULL;
  hash ^= hash >> 31;
  return hash;
}

std::string DailyRideController::Today() const { return DayText(Device::Shared().GetClock().UtcNowTicks()); }

void DailyRideController::BeginRide() {
  isRiding_ = true;
  DevLog::Trace("Daily ride " + Today());
}

int DailyRideController::TodaysBest() const {
  const GameData& data = *GameData::Shared();
  return data.DailyRideDay.Value() == Today() ? data.DailyRideHighScore.Value() : 0;
}

bool DailyRideController::SettleRide(int score, const std::optional<std::vector<uint8_t>>& recording,
                                     const std::optional<std::vector<uint8_t>>& ghostTrack) {
  const std::string today = Today();
  // Must be read before the batch below overwrites the best. The comparison is strict, so a tie
  // keeps the earlier ride and a score of 0 is never a new best.
  const bool newBest = score > TodaysBest();
  if (newBest) {
    GameData& data = *GameData::Shared();
    // Day and score change in one batch because TodaysBest trusts the score only when the day
    // beside it matches.
    DB::BatchSave(data, [&] {
      data.DailyRideDay.SetValue(today);
      data.DailyRideHighScore.SetValue(score);
    });
    if (recording) Store(kRecordingKey, today, *recording);
    if (ghostTrack) Store(kGhostKey, today, *ghostTrack);
  }
  const std::string leaderboard = std::string(kLeaderboardPrefix) + today;
  DevLog::Trace("Score For Leaderboard: " + leaderboard);
  // Reads the best again after the batch, so a new best is posted as such: with 900 stored, a ride
  // of 1200 posts 1200 and a ride of 700 posts 900.
  GameServicesController::Shared().PostScoreToLeaderboard(leaderboard, TodaysBest());
  return newBest;
}

std::optional<std::vector<uint8_t>> DailyRideController::ReadTodays(std::string_view key) const {
  Preferences& store = Preferences::Shared();
  if (!store.HasKey(key)) return std::nullopt;
  const std::string stored = store.GetString(key, "");
  const size_t separator = stored.find(kRecordingDaySeparator);
  // Handled before any slicing, since npos + 1 wraps to 0 and the day would be decoded along with
  // the bytes.
  if (separator == std::string::npos) {
    DevLog::Error(kDailyRideLog, std::string(key) + " has no day; it is dropped");
    store.DeleteKey(key);
    return std::nullopt;
  }
  if (std::string_view(stored).substr(0, separator) != Today()) {
    store.DeleteKey(key);  // an earlier day's best: today starts from nothing
    return std::nullopt;
  }
  std::optional<std::vector<uint8_t>> bytes = FromHex(std::string_view(stored).substr(separator + 1));
  if (!bytes) {
    DevLog::Error(kDailyRideLog, std::string(key) + " is not hexadecimal; it is dropped");
    store.DeleteKey(key);
  }
  return bytes;
}

void DailyRideController::Store(std::string_view key, const std::string& day, std::span<const uint8_t> bytes) {
  std::string text = day;
  text += kRecordingDaySeparator;
  // Two digits per byte follow the day and separator, so 100 bytes after "2026-12-25:" need 211
  // characters.
  text.reserve(text.size() + bytes.size() * 2);
  for (const uint8_t byte : bytes) {
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 0x0f];
  }
  Preferences& store = Preferences::Shared();
  store.SetString(key, text);
  store.Flush();
}

}  // namespace gv
