/*
 * Holds the SQL that creates the services' tables and one index, as a fixed list handed out for a
 * caller to run in order. ServicesStore's queries name these tables and columns, so the two must
 * change together.
 */
#include "app/server/ServicesSchema.h"

#include <array>

namespace gv {

namespace {

// players comes first because later tables reference it. The unique device_key_digest and the
// composite primary keys are also the conflict targets of the store's inserts, which fail without
// them. IF NOT EXISTS leaves an existing table as it is, so editing a column here does not change
// a database already made.
constexpr std::array<std::string_view, 6> kStatements = {
    "CREATE TABLE IF NOT EXISTS players ("
    " id TEXT PRIMARY KEY,"
    " device_key_digest TEXT NOT NULL UNIQUE,"
    " created_at BIGINT NOT NULL)",

    "CREATE TABLE IF NOT EXISTS sessions ("
    " id TEXT PRIMARY KEY,"
    " player_id TEXT NOT NULL REFERENCES players(id),"
    " secret_digest TEXT NOT NULL,"
    " expires_at BIGINT NOT NULL)",

    "CREATE TABLE IF NOT EXISTS score_posts ("
    " id TEXT PRIMARY KEY,"
    " player_id TEXT NOT NULL REFERENCES players(id),"
    " board TEXT NOT NULL,"
    " day TEXT NOT NULL,"
    " score BIGINT NOT NULL,"
    " tag TEXT NOT NULL,"
    " recording TEXT NOT NULL,"
    " posted_at BIGINT NOT NULL)",

    "CREATE TABLE IF NOT EXISTS leaderboard_entries ("
    " board TEXT NOT NULL,"
    " period TEXT NOT NULL,"
    " player_id TEXT NOT NULL REFERENCES players(id),"
    " score BIGINT NOT NULL,"
    " tag TEXT NOT NULL,"
    " posted_at BIGINT NOT NULL,"
    " PRIMARY KEY (board, period, player_id))",

    // The top of a board is read far more often than it changes.
    "CREATE INDEX IF NOT EXISTS leaderboard_top ON leaderboard_entries (board, period, score DESC, posted_at)",

    "CREATE TABLE IF NOT EXISTS cloud_saves ("
    " player_id TEXT NOT NULL REFERENCES players(id),"
    " name TEXT NOT NULL,"
    " version BIGINT NOT NULL,"
    " data TEXT NOT NULL,"
    " updated_at BIGINT NOT NULL,"
    " PRIMARY KEY (player_id, name))",
};

}  // namespace

// The span points into static storage, so it stays valid for the whole run.
std::span<const std::string_view> ServicesSchema::Statements() { return kStatements; }

}  // namespace gv
