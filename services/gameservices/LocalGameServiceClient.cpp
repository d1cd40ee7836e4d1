/*
 * Plays the part of a game service using the preferences store alone. Sign-in fills player_ from
 * the stored id and name, and posts and loads check that player before touching a leaderboard.
 * Each leaderboard is one JSON text, read whole, changed in memory and written back whole. Its
 * entries are stored best first, and both the insertion of a post and the ranks of a load rely on
 * that order.
 */
#include "services/gameservices/LocalGameServiceClient.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/device/Device.h"
#include "core/log/DevLog.h"
#include "core/prefs/Preferences.h"
#include "services/gameservices/LeaderboardView.h"

namespace gv {

namespace {

constexpr const char* kLocalServiceLog = "local game service";

std::string LeaderboardKey(const std::string& leaderboardId) {
  return std::string(LocalGameServiceClient::kLeaderboardKeyPrefix) + leaderboardId;
}

// A well-mixed 64-bit number from the moment of the first sign-in: the same date gives the same
// player (a reproducible simulator start), two devices almost surely differ.
uint64_t MixPlayerBits(uint64_t x) {
  // Each step can be undone, so different inputs give different 64-bit results. Two ids can still
  // meet, because StoredOrNewPlayerId uses just 24 of these bits.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

void LocalGameServiceClient::Trace(const std::string& line) const {
  if (debugLogging_) DevLog::Trace(line);
}

std::string LocalGameServiceClient::StoredOrNewPlayerId() {
  Preferences& store = Preferences::Shared();
  const std::string stored = store.GetString(kPlayerIdKey, "");
  // A stored id wins, which keeps the player tied to the entries already on the leaderboards.
  if (!stored.empty()) return stored;
  static constexpr char kHex[] = "0123456789ABCDEF";
  uint64_t bits = MixPlayerBits(static_cast<uint64_t>(Device::Shared().GetClock().UtcNowTicks()));
  std::string id = "Rider-";
  // Takes six hex digits, the lowest four bits first: bits ending in A1B2C3 give "Rider-3C2B1A".
  for (int i = 0; i < 6; ++i, bits >>= 4) id += kHex[bits & 0xF];
  store.SetString(kPlayerIdKey, id);
  store.SetString(kPlayerNameKey, kDefaultPlayerName);
  if (!store.Flush()) DevLog::Error(kLocalServiceLog, "the new player id could not be stored; it is made again next launch");
  return id;
}

void LocalGameServiceClient::AuthenticateLocalPlayer(std::function<void(bool success)> answer) {
  if (signInFails_) {
    DevLog::Warning(kLocalServiceLog, "sign-in is set to fail; the player stays signed out");
    player_ = {};
  } else {
    player_.id = StoredOrNewPlayerId();
    player_.name = Preferences::Shared().GetString(kPlayerNameKey, kDefaultPlayerName);
    player_.authenticated = true;
    player_.underage = false;
    Trace("signed in as " + player_.id);
  }
  if (answer) answer(player_.authenticated);
}

std::vector<LocalGameServiceClient::Entry> LocalGameServiceClient::ReadBoard(const std::string& leaderboardId) {
  const std::string text = Preferences::Shared().GetString(LeaderboardKey(leaderboardId), "");
  if (text.empty()) return {};
  // With exceptions switched off, text that is not JSON parses to a discarded value. That is no
  // array, so it ends in the unreadable branch below.
  const nlohmann::json board = nlohmann::json::parse(text, nullptr, false);
  std::vector<Entry> entries;
  bool readable = board.is_array();
  for (size_t i = 0; readable && i < board.size(); ++i) {
    const nlohmann::json& entry = board[i];
    // One entry of the wrong shape rejects the whole table, including entries already read. The
    // next accepted post then replaces the stored text.
    readable = entry.is_array() && entry.size() == 3 && entry[0].is_string() && entry[1].is_number_integer() &&
               entry[2].is_string();
    if (readable) entries.push_back({entry[0].get<std::string>(), entry[1].get<long long>(), entry[2].get<std::string>()});
  }
  if (!readable) {
    DevLog::Error(kLocalServiceLog, LeaderboardKey(leaderboardId) + ": the stored leaderboard is unreadable; it starts empty");
    return {};
  }
  return entries;
}

bool LocalGameServiceClient::WriteBoard(const std::string& leaderboardId, const std::vector<Entry>& entries) {
  nlohmann::json board = nlohmann::json::array();
  // The order player, score, tag is what ReadBoard checks by position, so the two have to change
  // together.
  for (const Entry& entry : entries) board.push_back({entry.playerId, entry.score, entry.tag});
  Preferences& store = Preferences::Shared();
  store.SetString(LeaderboardKey(leaderboardId), board.dump());
  return store.Flush();
}

void LocalGameServiceClient::ReportScore(const std::string& leaderboardId, long long score,
                                         const std::optional<std::string>& tag,
                                         std::function<void(bool success)> answer) {
  bool taken = false;
  if (!player_.authenticated) {
    DevLog::Warning(kLocalServiceLog, "signed out; score " + std::to_string(score) + " for " + leaderboardId + " refused");
  } else {
    std::vector<Entry> entries = ReadBoard(leaderboardId);
    const Entry posted{player_.id, score, tag.value_or("")};
    // The tag is not compared: posting the same score again with another tag leaves the first
    // entry and its tag as they are.
    const bool held = std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) {
      return entry.playerId == posted.playerId && entry.score == posted.score;
    });
    if (!held) {
      // After every entry of the same score or more: an earlier post keeps its place on a tie.
      const auto place = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.score < score; });
      // With 500, 300 and 100 stored, another player's 300 goes in just before the 100. A score
      // lower than all others goes to the end.
      entries.insert(place, posted);
      // In a full table the new entry makes 101 and the last one is cut, which is the new one
      // itself if it ranks lowest.
      if (entries.size() > static_cast<size_t>(kKeptEntries)) entries.resize(kKeptEntries);
    }
    // A score already held counts as taken without a write; otherwise the answer is whether the
    // store could be flushed.
    taken = held || WriteBoard(leaderboardId, entries);
    Trace("score " + std::to_string(score) + (held ? " already on " : " posted to ") + leaderboardId);
  }
  if (answer) answer(taken);
}

void LocalGameServiceClient::LoadTopScores(const std::string& leaderboardId, int count,
                                           std::function<void(const GameServiceScores& result)> answer) {
  if (!answer) return;
  if (!player_.authenticated) {
    answer({false, "NotAuthenticated", {}});
    return;
  }
  const std::vector<Entry> entries = ReadBoard(leaderboardId);
  GameServiceScores result{true, "Success", {}};
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // number and show the whole table.
  const size_t shown = std::min(entries.size(), static_cast<size_t>(std::max(count, 0)));
  for (size_t i = 0; i < shown; ++i) {
    // The rank is the position in the table, so two equal scores at the top get ranks 1 and 2.
    result.scores.push_back({entries[i].playerId, static_cast<int>(i) + 1, FormatScore(entries[i].score), entries[i].tag});
  }
  answer(result);
}

void LocalGameServiceClient::ShowLeaderboards() { LeaderboardView::ShowOrLog(kLocalServiceLog); }

std::string LocalGameServiceClient::FormatScore(long long score) {
  std::string digits = std::to_string(score);
  std::string grouped;
  // The sign is set aside so that it is not counted as a digit; otherwise -123 would become
  // "-,123".
  if (digits.front() == '-') {
    grouped = "-";
    digits.erase(0, 1);
  }
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: 12340 has three left at index
    // 2, which gives "12,340".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace gv
