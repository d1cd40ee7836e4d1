/*
 * Passes the game's requests to whichever GameServiceClient is installed and turns the answers
 * into the game's own types. Sign-in sets isAuthenticated_, which decides whether LocalPlayerId
 * gives an id. A post packs its optional number into the entry's text tag, and a load unpacks it
 * again with ContextOfTag. The client is fetched anew for each request.
 */
#include "services/gameservices/GameServicesController.h"

#include <algorithm>

#include "core/engine/LazyShared.h"
#include "core/log/DevLog.h"
#include "services/gameservices/GameServiceClient.h"

namespace gv {

GameServicesController& GameServicesController::Shared() { return *LazyShared<GameServicesController>::Get(); }

void GameServicesController::Authenticate(std::function<void(bool authenticated)> completionHandler,
                                          std::function<void()> /*dataConflictHandler*/) {
  DevLog::Trace("Autenticate...");
  GameServiceClient& client = GameServiceClient::Shared();
  client.Activate(true);
  client.AuthenticateLocalPlayer([this, completionHandler = std::move(completionHandler)](bool success) {
    DevLog::Trace("Game Services Setup 7");
    if (success) {
      const GameServicePlayer player = GameServiceClient::Shared().LocalPlayer();
      DevLog::Trace("Authenticate is succeeded!");
      DevLog::Trace(player.name);
      DevLog::Trace(player.authenticated ? "True" : "False");
      DevLog::Trace(player.underage ? "True" : "False");
    } else {
      DevLog::Trace("Authenticate is failed!");
    }
    // The handler runs while isAuthenticated_ still has its earlier value, so during a first
    // sign-in LocalPlayerId is still empty inside it. Code there should use the result it is
    // passed.
    if (completionHandler) completionHandler(success);
    isAuthenticated_ = success;
  });
}

void GameServicesController::PostScoreToLeaderboard(const std::string& leaderboardID, long long score,
                                                    std::optional<uint64_t> context) {
  // A context of 0 is sent as the tag "0" while a missing context sends no tag, yet both read back
  // as 0 when scores are loaded.
  const std::optional<std::string> tag =
      context ? std::optional<std::string>(std::to_string(*context)) : std::nullopt;
  GameServiceClient::Shared().ReportScore(leaderboardID, score, tag, [](bool success) {
    DevLog::Trace(success ? "Score Report Success" : "Score Report failed!");
  });
}

namespace {

// The tag as an unsigned decimal number; anything else (blank, signs, letters, beyond 64 bits) is 0.
uint64_t ContextOfTag(const std::string& tag) {
  // The largest 64-bit value, 18446744073709551615, has 20 digits, so longer text is turned away
  // before the loop.
  if (tag.empty() || tag.size() > 20) return 0;
  uint64_t value = 0;
  for (const char c : tag) {
    if (c < '0' || c > '9') return 0;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tests for overflow before multiplying, as unsigned arithmetic would wrap silently. After
    // 1844674407370955161 a digit 5 still fits, since the limit works out to that same number; for
    // a digit 6 the limit is one lower and the tag becomes 0.
    if (value > (UINT64_MAX - digit) / 10) return 0;
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace

void GameServicesController::GetScoresFromLeaderboard(
    const std::string& leaderboardID, int count,
    std::function<void(const std::vector<LeaderboardScore>&)> completionHandler) {
  GameServiceClient::Shared().LoadTopScores(
      leaderboardID, count, [completionHandler = std::move(completionHandler)](const GameServiceScores& result) {
        if (!result.valid) {
          DevLog::Trace("Score Load failed!: " + result.status);
          return;
        }
        DevLog::Trace("Score Load Success");
        std::vector<GameServiceScore> ranked = result.scores;
        // Ranks 1, 2, 3 come out as 3, 2, 1. The stable sort leaves entries that share a rank in
        // the service's order.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const GameServiceScore& a, const GameServiceScore& b) { return a.rank > b.rank; });
        std::vector<LeaderboardScore> scores;
        for (const GameServiceScore& score : ranked) {
          scores.push_back({score.playerId, score.rank, score.formattedValue, ContextOfTag(score.tag)});
        }
        // Keeps the handler from receiving an empty list. The count logged below comes from the
        // service's result, so it still says 0 in this case.
        if (scores.empty()) scores.push_back({"Success", 1, "100%", 0});
        if (completionHandler) completionHandler(scores);
        DevLog::Trace(std::to_string(result.scores.size()) + " scores loaded");
      });
}

void GameServicesController::ShowLeaderboard(const std::string& /*leaderboardID*/) {
  DevLog::Trace("Try Show leaderboard");
  GameServiceClient::Shared().ShowLeaderboards();
}

std::string GameServicesController::LocalPlayerId() const {
  return isAuthenticated_ ? GameServiceClient::Shared().LocalPlayer().id : std::string();
}

}  // namespace gv
