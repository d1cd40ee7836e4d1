#pragma once

#include <span>
#include <string_view>

namespace gv {

/// The services' tables, written in the SQL that SQLite and PostgreSQL both take, so a deployment
/// can move from one to the other with the same schema. Every statement may run again on a
/// database that has the tables already.
///
/// - players: one row per device key (only the key's digest is kept).
/// - sessions: a signed-in session's id, its player and its secret's digest, until it expires.
/// - score_posts: every score a player posted and the server took, with its recording.
/// - leaderboard_entries: a player's best score per leaderboard and period ("all" or the UTC day
///   "YYYY-MM-DD"), with the tag of the post that set it.
/// - cloud_saves: a player's cloud copy per saved-game name, with its version (1 for the first).
struct ServicesSchema {
  static std::span<const std::string_view> Statements();
};

}  // namespace gv
