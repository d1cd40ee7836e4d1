#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "app/server/SqlDatabase.h"

struct pg_conn;

namespace gv {

/// The services' records in PostgreSQL, for a deployment that outgrows one machine: any number of
/// servers share one database. Each server keeps a small pool of connections; a request thread
/// borrows one for its transaction and waits when all are lent. A connection the database dropped
/// is reset before it is lent again.
class PostgresDatabase final : public SqlDatabase {
 public:
  static constexpr int kDefaultConnections = 8;

  /// Connects `connections` times with the connection string and creates the schema; nothing
  /// (with why in error) when it cannot.
  static std::unique_ptr<PostgresDatabase> Open(const std::string& connectionString, std::string& error,
                                                int connections = kDefaultConnections);
  ~PostgresDatabase() override;

  bool InTransaction(const std::function<bool(SqlConnection&)>& work) override;
  std::string Kind() const override { return "PostgreSQL"; }

 private:
  class Connection;
  PostgresDatabase() = default;
  pg_conn* Borrow();
  void GiveBack(pg_conn* connection);

  std::vector<pg_conn*> all_;
  std::vector<pg_conn*> idle_;
  std::mutex mutex_;
  std::condition_variable returned_;
};

}  // namespace gv
