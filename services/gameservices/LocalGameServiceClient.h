#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/gameservices/GameServiceClient.h"

namespace gv {

/// The game service of one device, kept in the game's preferences store: the local player (an id
/// made at the first sign-in and a name, both stored, so they stay from launch to launch) and
/// the device's leaderboards. A leaderboard is the device's table of high scores: every score a
/// player posts that the table does not hold for them yet becomes an entry, so the game's posts of
/// its rising high score leave one entry per new best; entries rank by score, the earlier post
/// first on a tie, and the best kKeptEntries are kept.
///
/// Answers come at once. Signed out (before sign-in, or when sign-in is set to fail) posts are
/// refused and loads answer "NotAuthenticated". The service has no view of its own: showing the
/// leaderboards opens the game's leaderboard screen (LeaderboardView).
///
/// Stored text that does not read as a leaderboard is one log line; the table starts empty.
class LocalGameServiceClient final : public GameServiceClient {
 public:
  static constexpr std::string_view kPlayerIdKey = "GameService.PlayerId";
  static constexpr std::string_view kPlayerNameKey = "GameService.PlayerName";
  static constexpr std::string_view kLeaderboardKeyPrefix = "GameService.Leaderboard.";
  static constexpr std::string_view kDefaultPlayerName = "Rider";
  static constexpr int kKeptEntries = 100;

  /// signInFails: every sign-in is refused (to try the game without the service).
  explicit LocalGameServiceClient(bool signInFails = false) : signInFails_(signInFails) {}

  void Activate(bool debugLogging) override { debugLogging_ = debugLogging; }
  void AuthenticateLocalPlayer(std::function<void(bool success)> answer) override;
  GameServicePlayer LocalPlayer() const override { return player_; }
  void ReportScore(const std::string& leaderboardId, long long score, const std::optional<std::string>& tag,
                   std::function<void(bool success)> answer) override;
  void LoadTopScores(const std::string& leaderboardId, int count,
                     std::function<void(const GameServiceScores& result)> answer) override;
  void ShowLeaderboards() override;

  /// "12,340": the score with its thousands grouped.
  static std::string FormatScore(long long score);

 private:
  struct Entry {
    std::string playerId;
    long long score = 0;
    std::string tag;
  };

  /// The stored player id, made and stored at the first sign-in.
  static std::string StoredOrNewPlayerId();
  static std::vector<Entry> ReadBoard(const std::string& leaderboardId);
  static bool WriteBoard(const std::string& leaderboardId, const std::vector<Entry>& entries);
  void Trace(const std::string& line) const;

  bool signInFails_;
  bool debugLogging_ = false;
  GameServicePlayer player_;
};

}  // namespace gv
