#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gv {

/// Command line of grindvale-services.
struct ServicesOptions {
  /// --db TARGET: an SQLite file (made when missing) or a PostgreSQL connection string
  /// ("postgresql://user@host/db" or "host=... dbname=...").
  std::string database;
  std::string host = "127.0.0.1";  ///< --host ADDRESS: where to listen ("0.0.0.0": every interface)
  int port = 8480;                 ///< --port N
  /// --replayer PATH: the simulator that replays posted recordings; empty: grindvale-sim beside
  /// this program
  std::string replayer;
  int replayWorkers = 2;  ///< --replay-workers N: replays run at once (1 to 64)
  /// --behind-proxy: requests come through a load balancer; rate limits go by the client address
  /// it adds to X-Forwarded-For
  bool behindProxy = false;
  bool help = false;
};

/// Parses the arguments after the program's name; nothing (with why in error) when malformed.
std::optional<ServicesOptions> ParseServicesOptions(const std::vector<std::string>& args, std::string& error);
std::string ServicesUsage();

}  // namespace gv
