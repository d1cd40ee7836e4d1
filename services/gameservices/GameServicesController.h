#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace gv {

/// The game's side of the platform's game service (GameServiceClient): the player's sign-in at
/// start and the high score's post to the leaderboard. Whatever the service answers is logged;
/// nothing in the game waits for it.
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

 private:
  bool isAuthenticated_ = false;
};

}  // namespace gv
