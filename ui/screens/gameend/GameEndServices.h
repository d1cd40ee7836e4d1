#pragma once

#include <string>
#include <vector>

namespace gv {

/// What the run-end screen asks of the outside services: the high score's post to a leaderboard
/// and the interstitial ads. The game-services and ads controllers stand behind it once they are
/// installed; until then a RecordingGameEndServices keeps the requests, so nothing is posted or
/// shown and nothing else changes (a failed or missing service changes nothing at the run end).
class GameEndServices {
 public:
  virtual ~GameEndServices() = default;
  virtual void PostScoreToLeaderboard(const std::string& leaderboardID, int score) = 0;
  /// shownAt names the place the ad would appear ("gameover", "gameover_home").
  virtual void ShowInterstitial(const std::string& shownAt) = 0;

  /// The installed services, or a recording one (a fresh one with every engine).
  static GameEndServices& Shared();
  static void Install(GameEndServices* services);
};

/// Keeps every request in the order made.
class RecordingGameEndServices final : public GameEndServices {
 public:
  struct ScorePost {
    std::string leaderboardID;
    int score = 0;
    bool operator==(const ScorePost&) const = default;
  };

  void PostScoreToLeaderboard(const std::string& leaderboardID, int score) override {
    scorePosts.push_back({leaderboardID, score});
  }
  void ShowInterstitial(const std::string& shownAt) override { interstitials.push_back(shownAt); }

  std::vector<ScorePost> scorePosts;
  std::vector<std::string> interstitials;
};

}  // namespace gv
