/*
 * Turns the command line into a ServicesOptions in one pass from left to right, starting from the
 * struct's defaults and stopping at the first malformed argument. Flags without a value are
 * handled first, then unknown names are refused, and what remains takes the next argument as its
 * value. The rule that a database must be named is checked after the loop, since flags may come in
 * any order. A flag given twice keeps its last value.
 */
#include "app/server/ServicesOptions.h"

#include <charconv>

namespace gv {

std::optional<ServicesOptions> ParseServicesOptions(const std::vector<std::string>& args, std::string& error) {
  ServicesOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--help" || flag == "-h") {
      options.help = true;
      continue;
    }
    if (flag == "--behind-proxy") {
      options.behindProxy = true;
      continue;
    }
    if (flag != "--db" && flag != "--host" && flag != "--port" && flag != "--replayer" && flag != "--replay-workers") {
      error = "unknown argument " + flag;
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = flag + " needs a value";
      return std::nullopt;
    }
    // Advancing i here keeps the loop from reading the value as a flag. The value is taken
    // whatever it looks like: "--port --help" is refused as a bad port and does not ask for help.
    const std::string& value = args[++i];
    if (flag == "--db") {
      options.database = value;
    } else if (flag == "--host") {
      options.host = value;
    } else if (flag == "--replayer") {
      options.replayer = value;
    } else {
      // Only --port and --replay-workers reach this branch, because other names were refused
      // above.
      const bool port = flag == "--port";
      int& number = port ? options.port : options.replayWorkers;
      const auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), number);
      const bool inRange = port ? number >= 0 && number <= 65535 : number >= 1 && number <= 64;
      // from_chars stops at the first character that is not part of the number, so the end must be
      // checked too: "80x" parses as 80 but leaves "x" and is refused. "-1" parses whole and fails
      // the range.
      if (problem != std::errc() || end != value.data() + value.size() || !inRange) {
        error = flag + (port ? " needs a port number 0 to 65535, not " : " needs a number 1 to 64, not ") + value;
        return std::nullopt;
      }
    }
  }
  // Help works without a database, while an empty --db value counts as none.
  if (!options.help && options.database.empty()) {
    error = "--db is required (an SQLite file or a PostgreSQL connection string)";
    return std::nullopt;
  }
  return options;
}

// The defaults in this text are written by hand and must be changed together with those in
// ServicesOptions.
std::string ServicesUsage() {
  return "usage: grindvale-services --db FILE|CONNECTION-STRING [--host ADDRESS] [--port N]\n"
         "                          [--replayer PATH] [--replay-workers N] [--behind-proxy]\n"
         "  Serves the game's sign-in, leaderboards, cloud copies and checked score posts over HTTP/JSON.\n"
         "  --db FILE               an SQLite file, made when missing\n"
         "  --db postgresql://...   a PostgreSQL database (also \"host=... dbname=...\")\n"
         "  --host ADDRESS          where to listen (default 127.0.0.1)\n"
         "  --port N                the port (default 8480; 0 picks a free one)\n"
         "  --replayer PATH         the simulator that replays a posted score's recording before the\n"
         "                          score counts (default: grindvale-sim beside this program)\n"
         "  --replay-workers N      replays at once (default 2)\n"
         "  --behind-proxy          reached through a load balancer: a client's address, for its rate\n"
         "                          limit, is the last one in X-Forwarded-For\n";
}

}  // namespace gv
