/*
 * Runs SQL transactions over a fixed pool of libpq connections. Open fills the pool and then
 * creates the schema through InTransaction, the same path later work takes. InTransaction borrows
 * a connection, revives it if it is broken, and gives it back when the work is over. all_ holds
 * each connection for closing, while idle_ lists those free to lend and is guarded by the mutex
 * once threads share the pool.
 */
#include "app/server/PostgresDatabase.h"

#include <libpq-fe.h>

#include "app/server/ServicesSchema.h"

namespace gv {

// Wraps a borrowed connection for the length of one transaction. It does not own the connection
// and closes nothing.
class PostgresDatabase::Connection final : public SqlConnection {
 public:
  explicit Connection(PGconn* connection) : connection_(connection) {}

  SqlResult Run(std::string_view sql, const std::vector<SqlValue>& params) override {
    // Every parameter goes as text; the server infers each one's type from where it stands.
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const SqlValue& param : params) {
      texts.push_back(std::holds_alternative<int64_t>(param) ? std::to_string(std::get<int64_t>(param)) : std::get<std::string>(param));
    }
    // These pointers lead into texts, so they are taken only once texts is complete: a later
    // reallocation would leave them dangling.
    std::vector<const char*> values;
    for (const std::string& text : texts) values.push_back(text.c_str());
    PGresult* answer = PQexecParams(connection_, std::string(sql).c_str(), static_cast<int>(values.size()), nullptr,
                                    values.data(), nullptr, nullptr, 0);
    SqlResult result;
    const ExecStatusType status = PQresultStatus(answer);
    // PQresultStatus reports a null answer as a fatal error, so that case takes the failure branch
    // too.
    result.ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!result.ok) {
      result.error = PQerrorMessage(connection_);
    } else {
      for (int row = 0; row < PQntuples(answer); ++row) {
        SqlRow columns;
        for (int column = 0; column < PQnfields(answer); ++column) {
          // PQgetvalue gives an empty string for NULL, so only this test keeps NULL apart from
          // empty text.
          if (PQgetisnull(answer, row, column)) {
            columns.emplace_back();
          } else {
            columns.emplace_back(std::string(PQgetvalue(answer, row, column), static_cast<size_t>(PQgetlength(answer, row, column))));
          }
        }
        result.rows.push_back(std::move(columns));
      }
      const char* changed = PQcmdTuples(answer);
      // An UPDATE of three rows gives "3"; a statement such as CREATE TABLE gives an empty string,
      // on which stoll would throw.
      result.changedRows = changed != nullptr && *changed != '\0' ? std::stoll(changed) : 0;
    }
    // The cell values belong to the answer, so they had to be copied into the rows before this.
    PQclear(answer);
    return result;
  }

 private:
  PGconn* connection_;
};

std::unique_ptr<PostgresDatabase> PostgresDatabase::Open(const std::string& connectionString, std::string& error,
                                                         int connections) {
  std::unique_ptr<PostgresDatabase> database(new PostgresDatabase());
  for (int i = 0; i < connections; ++i) {
    PGconn* connection = PQconnectdb(connectionString.c_str());
    // Even a failed connection must be passed to PQfinish, so it is listed before its status is
    // tested and the destructor closes it.
    database->all_.push_back(connection);
    if (PQstatus(connection) != CONNECTION_OK) {
      // The message names the host and the reason, never the password of the string.
      error = std::string("PostgreSQL: ") + PQerrorMessage(connection);
      return nullptr;
    }
    // "relation already exists, skipping" and the like are the schema's second run, not news.
    PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
    database->idle_.push_back(connection);
  }
  // The advisory lock lasts until this transaction ends, and a false return rolls back the
  // statements already run.
  const bool created = database->InTransaction([&](SqlConnection& connection) {
    // Two servers starting at once would race to create the same tables: one waits for the other.
    if (!connection.Run("SELECT pg_advisory_xact_lock(2520071)").ok) return false;
    for (std::string_view statement : ServicesSchema::Statements()) {
      if (const SqlResult result = connection.Run(statement); !result.ok) {
        error = "PostgreSQL: " + result.error;
        return false;
      }
    }
    return true;
  });
  if (!created) {
    // The error is still empty when BEGIN, the lock or COMMIT failed, since only a schema
    // statement sets it above.
    if (error.empty()) error = "PostgreSQL: the schema could not be created";
    return nullptr;
  }
  return database;
}

PostgresDatabase::~PostgresDatabase() {
  for (PGconn* connection : all_) PQfinish(connection);
}

PGconn* PostgresDatabase::Borrow() {
  std::unique_lock lock(mutex_);
  // The wait has no time limit. Work that starts another transaction from inside its own holds one
  // connection while waiting for a second: with a pool of one it would wait for itself.
  returned_.wait(lock, [this] { return !idle_.empty(); });
  PGconn* connection = idle_.back();
  idle_.pop_back();
  return connection;
}

void PostgresDatabase::GiveBack(PGconn* connection) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(connection);
  }
  returned_.notify_one();
}

bool PostgresDatabase::InTransaction(const std::function<bool(SqlConnection&)>& work) {
  PGconn* raw = Borrow();
  // The status may change with the reset, so it is tested again below; if the connection is still
  // down, work is never called and the result is false.
  if (PQstatus(raw) != CONNECTION_OK) PQreset(raw);
  Connection connection(raw);
  bool committed = false;
  if (PQstatus(raw) == CONNECTION_OK && connection.Run("BEGIN", {}).ok) {
    if (work(connection)) {
      committed = connection.Run("COMMIT", {}).ok;
    } else {
      connection.Run("ROLLBACK", {});
    }
  }
  GiveBack(raw);
  return committed;
}

}  // namespace gv
