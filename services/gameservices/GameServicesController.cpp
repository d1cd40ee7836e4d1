#include "services/gameservices/GameServicesController.h"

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
    if (completionHandler) completionHandler(success);
    isAuthenticated_ = success;
  });
}

void GameServicesController::PostScoreToLeaderboard(const std::string& leaderboardID, long long score,
                                                    std::optional<uint64_t> context) {
  const std::optional<std::string> tag =
      context ? std::optional<std::string>(std::to_string(*context)) : std::nullopt;
  GameServiceClient::Shared().ReportScore(leaderboardID, score, tag, [](bool success) {
    DevLog::Trace(success ? "Score Report Success" : "Score Report failed!");
  });
}

}  // namespace gv
