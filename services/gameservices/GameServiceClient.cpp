/*
 * Gives callers one game service to talk to, whether or not a real one is installed. The fallback
 * answers its callbacks before the call returns, with a failure, so code that waits for an answer
 * still gets one.
 */
#include "services/gameservices/GameServiceClient.h"

#include "core/engine/LazyShared.h"
#include "core/engine/SharedSlot.h"
#include "core/log/DevLog.h"

namespace gv {

// The slot is looked up on every call, so a client installed later takes over from the fallback. A
// caller that keeps the reference would miss that change.
GameServiceClient& GameServiceClient::Shared() {
  if (GameServiceClient* installed = SharedSlot<GameServiceClient>::Get()) return *installed;
  return *LazyShared<NoGameServiceClient>::Get();
}

void GameServiceClient::Install(GameServiceClient* client) { SharedSlot<GameServiceClient>::Install(client); }

void NoGameServiceClient::AuthenticateLocalPlayer(std::function<void(bool success)> answer) {
  DevLog::Warning("game services", "this device has no game service; the player stays signed out");
  if (answer) answer(false);
}

void NoGameServiceClient::ReportScore(const std::string& leaderboardId, long long score,
                                      const std::optional<std::string>& /*tag*/,
                                      std::function<void(bool success)> answer) {
  DevLog::Warning("game services",
                  "this device has no game service; score " + std::to_string(score) + " for " + leaderboardId + " dropped");
  if (answer) answer(false);
}

void NoGameServiceClient::LoadTopScores(const std::string& /*leaderboardId*/, int /*count*/,
                                        std::function<void(const GameServiceScores& result)> answer) {
  // The invalid flag marks this as a failure, so the empty list is not mistaken for an empty
  // leaderboard.
  if (answer) answer({false, "NoService", {}});
}

void NoGameServiceClient::ShowLeaderboards() {
  DevLog::Warning("game services", "this device has no game service; there are no leaderboards to show");
}

}  // namespace gv
