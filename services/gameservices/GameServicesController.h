#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "persistence/LeaderboardScore.h"

namespace gv {

/// The game's side of the platform's game service (GameServiceClient): the player's sign-in at
/// start, the high score's post to the leaderboard, the leaderboard's top entries for the
/// leaderboard screen and the service's own view. Whatever the service answers is logged; nothing
/// in the game waits for it.
class GameServicesController {
 public:
  /// The one instance, created on first use.
  static GameServicesController& Shared();

  /// False until sign-in answers; then its result.
  bool IsAuthenticated() const { return isAuthenticated_; }

  /// Signs the local player in and calls completionHandler with the result (before
  /// IsAuthenticated takes it). dataConflictHandler is kept for a service that reports a saved
  /// game conflict at sign-in; no service does yet.
  void Authenticate(std::function<void(bool authenticated)> completionHandler,
                    std::function<void()> dataConflictHandler = {});
  /// Posts score to the leaderboard; with a context (a packed layout's value) its decimal text
  /// goes along as the entry's metadata tag.
  void PostScoreToLeaderboard(const std::string& leaderboardID, long long score,
                              std::optional<uint64_t> context = std::nullopt);
  /// Loads the top `count` entries and hands them to completionHandler ordered by rank, the
  /// highest rank number first (1, the best, last); a leaderboard without entries gives the one
  /// entry "Success", placement 1, "100%". A failed load is logged and completionHandler is not
  /// called.
  void GetScoresFromLeaderboard(const std::string& leaderboardID, int count,
                                std::function<void(const std::vector<LeaderboardScore>&)> completionHandler);
  /// Shows the service's view of all leaderboards; the id is not used.
  void ShowLeaderboard(const std::string& leaderboardID);
  /// The signed-in player's id at the service; empty while signed out.
  std::string LocalPlayerId() const;

 private:
  bool isAuthenticated_ = false;
};

}  // namespace gv
