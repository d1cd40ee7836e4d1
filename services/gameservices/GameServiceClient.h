#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gv {

/// The local player as the game service reports it after sign-in.
struct GameServicePlayer {
  std::string id;  ///< the service's player id, the name its leaderboard entries carry
  std::string name;
  bool authenticated = false;
  bool underage = false;
};

/// One leaderboard entry as the service reports it.
struct GameServiceScore {
  std::string playerId;
  int rank = 0;  ///< 1 = best
  std::string formattedValue;
  std::string tag;  ///< the entry's metadata tag; empty when it has none
};

/// The answer to a load of leaderboard entries.
struct GameServiceScores {
  bool valid = false;
  std::string status;  ///< the service's name for the outcome ("Success", or why it failed)
  std::vector<GameServiceScore> scores;
};

/// The platform's game service as the game uses it: sign-in of the local player, score posts to a
/// leaderboard, its top entries and the service's own view of them. Answers arrive on the main
/// thread, now or in a later frame.
class GameServiceClient {
 public:
  virtual ~GameServiceClient() = default;

  /// Switches the service on, with its own debug logging when asked.
  virtual void Activate(bool debugLogging) = 0;
  /// Signs the local player in; `answer` receives whether that succeeded.
  virtual void AuthenticateLocalPlayer(std::function<void(bool success)> answer) = 0;
  virtual GameServicePlayer LocalPlayer() const = 0;
  /// Posts a score to a leaderboard, with a metadata tag when one is given; `answer` receives
  /// whether the service took it.
  virtual void ReportScore(const std::string& leaderboardId, long long score, const std::optional<std::string>& tag,
                           std::function<void(bool success)> answer) = 0;
  /// Loads the best `count` entries of a leaderboard (public, all time).
  virtual void LoadTopScores(const std::string& leaderboardId, int count,
                             std::function<void(const GameServiceScores& result)> answer) = 0;
  /// Shows the service's view of all leaderboards.
  virtual void ShowLeaderboards() = 0;

  /// The installed client, or one that stands for a device without a game service.
  static GameServiceClient& Shared();
  static void Install(GameServiceClient* client);
};

/// A device without a game service: sign-in answers false, a score post is logged and answered
/// false, a load answers an invalid result, so the game runs on without the service.
class NoGameServiceClient final : public GameServiceClient {
 public:
  void Activate(bool /*debugLogging*/) override {}
  void AuthenticateLocalPlayer(std::function<void(bool success)> answer) override;
  GameServicePlayer LocalPlayer() const override { return {}; }
  void ReportScore(const std::string& leaderboardId, long long score, const std::optional<std::string>& tag,
                   std::function<void(bool success)> answer) override;
  void LoadTopScores(const std::string& leaderboardId, int count,
                     std::function<void(const GameServiceScores& result)> answer) override;
  void ShowLeaderboards() override;
};

}  // namespace gv
