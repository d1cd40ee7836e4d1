/*
 * Keeps players, sessions, scores and cloud copies in the database, with each public method
 * running its SQL inside one InTransaction call. The lambda returns false to report failure and
 * fills a result declared outside it. Races between servers are settled by the SQL itself, through
 * conflict clauses and a version condition, so the class holds no lock or cache. Columns come back
 * as optional text, and a null or a number that doesn't parse is treated as a database failure.
 */
#include "app/server/ServicesStore.h"

namespace gv {

namespace {

// A player's entry of one period, raised only by a better score: a concurrent worse post can never
// overwrite it, whatever order the two commit in.
constexpr std::string_view kRaiseEntry =
    "INSERT INTO leaderboard_entries (board, period, player_id, score, tag, posted_at) VALUES ($1, $2, $3, $4, $5, $6)"
    " ON CONFLICT (board, period, player_id) DO UPDATE SET"
    " score = excluded.score, tag = excluded.tag, posted_at = excluded.posted_at"
    " WHERE excluded.score > leaderboard_entries.score";

// Two outcomes return nothing, and ok tells them apart: true when the player has no copy of that
// name, false when the query failed or the row was unusable.
std::optional<CloudCopy> ReadCopy(SqlConnection& connection, const std::string& playerId, const std::string& name,
                                  bool& ok) {
  const SqlResult found =
      connection.Run("SELECT version, data FROM cloud_saves WHERE player_id = $1 AND name = $2", {playerId, name});
  ok = found.ok;
  if (!found.ok || found.rows.empty()) return std::nullopt;
  const std::optional<int64_t> version = SqlInteger(found.rows[0][0]);
  if (!version || !found.rows[0][1]) {
    ok = false;
    return std::nullopt;
  }
  return CloudCopy{*version, *found.rows[0][1]};
}

}  // namespace

// Inserts first and then reads, so new and returning devices take the same path. For a known
// digest the insert does nothing, newPlayerId goes unused and the select returns the existing id.
std::optional<std::string> ServicesStore::PlayerForDevice(const std::string& deviceKeyDigest,
                                                          const std::string& newPlayerId, int64_t nowMs) {
  std::optional<std::string> playerId;
  database_.InTransaction([&](SqlConnection& connection) {
    // Two first sign-ins of one key at once make one player: the second insert does nothing.
    if (!connection.Run("INSERT INTO players (id, device_key_digest, created_at) VALUES ($1, $2, $3)"
                        " ON CONFLICT (device_key_digest) DO NOTHING",
                        {newPlayerId, deviceKeyDigest, nowMs})
             .ok) {
      return false;
    }
    const SqlResult found = connection.Run("SELECT id FROM players WHERE device_key_digest = $1", {deviceKeyDigest});
    if (!found.ok || found.rows.size() != 1 || !found.rows[0][0]) return false;
    playerId = found.rows[0][0];
    return true;
  });
  return playerId;
}

bool ServicesStore::AddSession(const std::string& sessionId, const StoredSession& session) {
  return database_.InTransaction([&](SqlConnection& connection) {
    return connection
        .Run("INSERT INTO sessions (id, player_id, secret_digest, expires_at) VALUES ($1, $2, $3, $4)",
             {sessionId, session.playerId, session.secretDigest, session.expiresAtMs})
        .ok;
  });
}

// Neither the expiry nor the secret is checked here: an expired session is returned like a live
// one, with expiresAtMs and secretDigest for the caller to compare.
std::optional<StoredSession> ServicesStore::FindSession(const std::string& sessionId) {
  std::optional<StoredSession> session;
  database_.InTransaction([&](SqlConnection& connection) {
    const SqlResult found =
        connection.Run("SELECT player_id, secret_digest, expires_at FROM sessions WHERE id = $1", {sessionId});
    if (!found.ok) return false;
    // An unknown id is a successful read, so the transaction ends normally with session still
    // empty.
    if (found.rows.empty()) return true;
    const SqlRow& row = found.rows[0];
    const std::optional<int64_t> expiresAt = SqlInteger(row[2]);
    if (!row[0] || !row[1] || !expiresAt) return false;
    session = StoredSession{*row[0], *row[1], *expiresAt};
    return true;
  });
  return session;
}

// The post itself is kept even when it beats nothing. With an all-time best of 900 and no entry
// for the day, a post of 700 leaves "all" at 900 and creates the day's entry at 700.
bool ServicesStore::RecordScore(const ScorePost& post) {
  return database_.InTransaction([&](SqlConnection& connection) {
    if (!connection
             .Run("INSERT INTO score_posts (id, player_id, board, day, score, tag, recording, posted_at)"
                  " VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
                  {post.postId, post.playerId, post.board, post.day, post.score, post.tag, post.recording, post.postedAtMs})
             .ok) {
      return false;
    }
    for (const std::string& period : {std::string(kAllTime), post.day}) {
      // A score that doesn't beat the entry changes no row, yet the statement still succeeds. An
      // equal score also leaves the entry alone, so the player keeps the earlier posted_at that
      // decides ties.
      if (!connection.Run(kRaiseEntry, {post.board, period, post.playerId, post.score, post.tag, post.postedAtMs}).ok) {
        return false;
      }
    }
    return true;
  });
}

// Ranks are positions in the sorted result, so equal scores get different ranks: 900, 900, 700
// become 1, 2, 3. Ordering by player_id last keeps the order stable when score and time are both
// equal.
std::optional<std::vector<LeaderboardEntry>> ServicesStore::TopScores(const std::string& board,
                                                                     const std::string& period, int count) {
  std::optional<std::vector<LeaderboardEntry>> top;
  database_.InTransaction([&](SqlConnection& connection) {
    const SqlResult found = connection.Run(
        "SELECT player_id, score, tag FROM leaderboard_entries WHERE board = $1 AND period = $2"
        " ORDER BY score DESC, posted_at, player_id LIMIT $3",
        {board, period, int64_t{count}});
    if (!found.ok) return false;
    // Collected apart from top, so an unusable row halfway through yields nothing instead of a
    // shortened list.
    std::vector<LeaderboardEntry> entries;
    for (const SqlRow& row : found.rows) {
      const std::optional<int64_t> score = SqlInteger(row[1]);
      if (!row[0] || !score || !row[2]) return false;
      entries.push_back({*row[0], static_cast<int>(entries.size()) + 1, *score, *row[2]});
    }
    top = std::move(entries);
    return true;
  });
  return top;
}

// A name without a copy gives ok true and an empty copy. ok starts false and turns true only once
// ReadCopy has succeeded.
CloudRead ServicesStore::ReadCloud(const std::string& playerId, const std::string& name) {
  CloudRead read;
  database_.InTransaction([&](SqlConnection& connection) {
    read.copy = ReadCopy(connection, playerId, name, read.ok);
    return read.ok;
  });
  return read;
}

// If two devices both write with baseVersion 3 over version 3, the first makes it 4 and the second
// matches no row, so it gets version 4 back as a conflict. A baseVersion of 0 inserts and never
// overwrites.
CloudWrite ServicesStore::WriteCloud(const std::string& playerId, const std::string& name, int64_t baseVersion,
                                     const std::string& data, int64_t nowMs) {
  CloudWrite write;
  const bool done = database_.InTransaction([&](SqlConnection& connection) {
    // The write is conditional on the version it was based on: of two devices writing over the
    // same copy, the second finds the version moved on and is told of the conflict.
    const SqlResult changed =
        baseVersion == 0
            ? connection.Run("INSERT INTO cloud_saves (player_id, name, version, data, updated_at) VALUES ($1, $2, 1, $3, $4)"
                             " ON CONFLICT (player_id, name) DO NOTHING",
                             {playerId, name, data, nowMs})
            : connection.Run("UPDATE cloud_saves SET version = version + 1, data = $3, updated_at = $4"
                             " WHERE player_id = $1 AND name = $2 AND version = $5",
                             {playerId, name, data, nowMs, baseVersion});
    if (!changed.ok) return false;
    // The key allows one row per player and name, so the count is 1 or 0. The new version needs no
    // read: an insert stores 1, which is 0 + 1, and an update adds one to the version it matched.
    if (changed.changedRows == 1) {
      write.outcome = CloudWrite::Outcome::Written;
      write.current = {baseVersion + 1, data};
      return true;
    }
    bool ok = false;
    write.outcome = CloudWrite::Outcome::Conflict;
    // With no row at all, as when baseVersion is 2 but nothing was ever saved, the conflict
    // carries version 0 and empty data.
    write.current = ReadCopy(connection, playerId, name, ok).value_or(CloudCopy{});
    return ok;
  });
  // The lambda sets the outcome before the transaction ends, so a failure after that would still
  // read as Written or Conflict. Resetting turns it back to Failed.
  if (!done) write = CloudWrite{};
  return write;
}

}  // namespace gv
