/*
 * Checks how a command line becomes server options: a full one fills each field it names, and a
 * malformed one yields no options but an error naming the flag at fault.
 */
#include "app/server/ServicesOptions.h"

#include <gtest/gtest.h>

namespace gv {
namespace {

TEST(ServicesOptionsTest, ReadsEveryFlag) {
  std::string error;
  const std::optional<ServicesOptions> options = ParseServicesOptions(
      {"--db", "host=/var/run/postgresql dbname=services", "--host", "0.0.0.0", "--port", "0", "--replayer", "/opt/sim", "--replay-workers",
       "8", "--behind-proxy"},
      error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->database, "host=/var/run/postgresql dbname=services");
  EXPECT_EQ(options->host, "0.0.0.0");
  // Zero is accepted as a port, the lower end of the range.
  EXPECT_EQ(options->port, 0);
  EXPECT_EQ(options->replayer, "/opt/sim");
  EXPECT_EQ(options->replayWorkers, 8);
  EXPECT_TRUE(options->behindProxy);
}

TEST(ServicesOptionsTest, RefusesAMalformedCommandLineSayingWhy) {
  // 65536 is one past the largest port, 80x begins as a number but ends in a letter, and 0 workers
  // is just below the allowed range.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "--db is required"},
      {{"--db"}, "--db needs a value"},
      {{"--db", "a.db", "--port", "65536"}, "--port needs a port number"},
      {{"--db", "a.db", "--port", "80x"}, "--port needs a port number"},
      {{"--db", "a.db", "--replay-workers", "0"}, "--replay-workers needs a number 1 to 64"},
      {{"--db", "a.db", "--verbose"}, "unknown argument --verbose"},
  };
  for (const auto& [args, message] : cases) {
    std::string error;
    EXPECT_FALSE(ParseServicesOptions(args, error)) << message;
    // The message may stand anywhere in the error, so text around it does not matter.
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace gv
