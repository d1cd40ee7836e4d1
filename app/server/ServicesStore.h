#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/server/SqlDatabase.h"

namespace gv {

/// One signed-in session as the store keeps it.
struct StoredSession {
  std::string playerId;
  std::string secretDigest;
  int64_t expiresAtMs = 0;
};

/// A score the server took, as it is recorded.
struct ScorePost {
  std::string postId;
  std::string playerId;
  std::string board;
  std::string day;  ///< the UTC day of the post, "YYYY-MM-DD"
  int64_t score = 0;
  std::string tag;        ///< the packed context as decimal text; empty without one
  std::string recording;  ///< the run's recording as the client sent it
  int64_t postedAtMs = 0;
};

/// One entry of a leaderboard's top.
struct LeaderboardEntry {
  std::string playerId;
  int rank = 0;  ///< 1 = best
  int64_t score = 0;
  std::string tag;
};

struct CloudCopy {
  int64_t version = 0;  ///< 1 for the first copy; every write adds one
  std::string data;
};

struct CloudRead {
  bool ok = false;  ///< false: the database failed
  std::optional<CloudCopy> copy;
};

struct CloudWrite {
  enum class Outcome { Written, Conflict, Failed };
  Outcome outcome = Outcome::Failed;
  /// Written: the new copy's version. Conflict: the copy the server holds, which the write was
  /// not based on (version 0 and no data when there is none).
  CloudCopy current;
};

/// The services' records on an SqlDatabase: players by device key, sessions, leaderboards and
/// cloud copies. Every operation is one transaction, safe from many threads and many servers at
/// once; a failure of the database is reported and changes nothing.
class ServicesStore {
 public:
  static constexpr const char* kAllTime = "all";

  explicit ServicesStore(SqlDatabase& database) : database_(database) {}

  /// The player of a device key's digest; the first sign-in of a key makes its player with
  /// newPlayerId. Nothing when the database failed.
  std::optional<std::string> PlayerForDevice(const std::string& deviceKeyDigest, const std::string& newPlayerId,
                                             int64_t nowMs);
  bool AddSession(const std::string& sessionId, const StoredSession& session);
  /// The session of that id; nothing when there is none (or the database failed).
  std::optional<StoredSession> FindSession(const std::string& sessionId);
  /// Records the post and raises the player's entries of the board, all-time and of the post's
  /// day, to its score when it beats them. All of it or nothing.
  bool RecordScore(const ScorePost& post);
  /// The best `count` entries of a board in a period (kAllTime or a day), best first; ties go to
  /// the earlier post. Nothing when the database failed.
  std::optional<std::vector<LeaderboardEntry>> TopScores(const std::string& board, const std::string& period, int count);
  CloudRead ReadCloud(const std::string& playerId, const std::string& name);
  /// Writes the copy when baseVersion is the version the server holds (0: there is none yet).
  CloudWrite WriteCloud(const std::string& playerId, const std::string& name, int64_t baseVersion,
                        const std::string& data, int64_t nowMs);

 private:
  SqlDatabase& database_;
};

}  // namespace gv
