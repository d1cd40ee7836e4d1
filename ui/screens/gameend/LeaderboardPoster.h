#pragma once

#include <string>
#include <vector>

namespace gv {

/// Where the run end posts the high score: a leaderboard of the game service. The game-services
/// controller stands behind it once it is installed; until then a RecordingLeaderboardPoster
/// keeps the posts, so nothing leaves the device and nothing else changes (a failed or missing
/// service changes nothing at the run end).
class LeaderboardPoster {
 public:
  virtual ~LeaderboardPoster() = default;
  virtual void PostScoreToLeaderboard(const std::string& leaderboardID, int score) = 0;

  /// The installed poster, or a recording one (a fresh one with every engine).
  static LeaderboardPoster& Shared();
  static void Install(LeaderboardPoster* poster);
};

/// Keeps every post in the order made.
class RecordingLeaderboardPoster final : public LeaderboardPoster {
 public:
  struct ScorePost {
    std::string leaderboardID;
    int score = 0;
    bool operator==(const ScorePost&) const = default;
  };

  void PostScoreToLeaderboard(const std::string& leaderboardID, int score) override {
    scorePosts.push_back({leaderboardID, score});
  }

  std::vector<ScorePost> scorePosts;
};

}  // namespace gv
