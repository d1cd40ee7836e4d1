#pragma once

#include <functional>
#include <optional>
#include <string>

namespace gv {

/// The local player as the game service reports it after sign-in.
struct GameServicePlayer {
  std::string name;
  bool authenticated = false;
  bool underage = false;
};

/// The platform's game service as the game uses it: sign-in of the local player and score posts
/// to a leaderboard. Answers arrive on the main thread, now or in a later frame.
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

  /// The installed client, or one that stands for a device without a game service.
  static GameServiceClient& Shared();
  static void Install(GameServiceClient* client);
};

/// A device without a game service: sign-in answers false and a score post is logged and
/// answered false, so the game runs on without the service.
class NoGameServiceClient final : public GameServiceClient {
 public:
  void Activate(bool /*debugLogging*/) override {}
  void AuthenticateLocalPlayer(std::function<void(bool success)> answer) override;
  GameServicePlayer LocalPlayer() const override { return {}; }
  void ReportScore(const std::string& leaderboardId, long long score, const std::optional<std::string>& tag,
                   std::function<void(bool success)> answer) override;
};

}  // namespace gv
