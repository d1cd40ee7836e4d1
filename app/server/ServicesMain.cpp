// grindvale-services: the game services server.
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/server/ServicesApi.h"
#include "app/server/ServicesHttpServer.h"
#include "app/server/ServicesOptions.h"
#include "app/server/SqlDatabase.h"
#include "app/server/SimulatorScoreVerifier.h"

namespace {

// Shared between main and the signal handler. Null except while the server in main is bound and
// serving.
gv::ServicesHttpServer* running = nullptr;

void StopOnSignal(int) {
  if (running != nullptr) running->Stop();
}

// Builds the simulator's path from Linux's link to the running executable:
// /opt/gv/grindvale-services gives /opt/gv/grindvale-sim. readlink writes no terminating zero, so
// the string is made from the returned length. When the link can't be read, the bare name is
// returned.
std::string SimulatorBesideThisProgram() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "grindvale-sim";
  const std::string self(path, static_cast<size_t>(length));
  return self.substr(0, self.rfind('/') + 1) + "grindvale-sim";
}

}  // namespace

// Exits with 2 for a malformed command line, 1 when the database, the port or the serving fails,
// and 0 otherwise. The database, store, verifier, API and server are declared in the order they
// depend on each other, so each is destroyed before what it refers to.
int main(int argc, char** argv) {
  std::string error;
  const std::optional<gv::ServicesOptions> options =
      gv::ParseServicesOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "grindvale-services: %s\n%s", error.c_str(), gv::ServicesUsage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(gv::ServicesUsage().c_str(), stdout);
    return 0;
  }
  std::unique_ptr<gv::SqlDatabase> database = gv::SqlDatabase::Open(options->database, error);
  if (!database) {
    std::fprintf(stderr, "grindvale-services: cannot open the database: %s\n", error.c_str());
    return 1;
  }
  gv::ServicesStore store(*database);
  gv::SimulatorScoreVerifier verifier({options->replayer.empty() ? SimulatorBesideThisProgram() : options->replayer,
                                       options->replayWorkers});
  if (!verifier.CanReplay()) {
    std::fprintf(stderr, "grindvale-services: the simulator cannot replay recordings; every score post is refused\n");
  }
  const gv::ServicesLimits limits;
  gv::ServicesApi api(store, verifier, limits, gv::ServicesApi::SystemMilliseconds,
                      [](const std::string& line) { std::fprintf(stderr, "grindvale-services: %s\n", line.c_str()); });
  gv::ServicesHttpServer server(api, limits.maxBodyBytes, options->behindProxy);
  const int port = server.Bind(options->host, options->port);
  if (port < 0) {
    std::fprintf(stderr, "grindvale-services: cannot listen on %s:%d\n", options->host.c_str(), options->port);
    return 1;
  }
  // Set before the handlers are installed, so a signal finds the server; cleared after Listen,
  // before the server is destroyed.
  running = &server;
  std::signal(SIGINT, StopOnSignal);
  std::signal(SIGTERM, StopOnSignal);
  // Scripts wait for this line (and read the port from it when they asked for any free one).
  std::printf("grindvale-services: listening on %s:%d, records in %s\n", options->host.c_str(), port, database->Kind().c_str());
  // Listen blocks, and a piped stdout is buffered, so without the flush a waiting script would not
  // see the line.
  std::fflush(stdout);
  const bool served = server.Listen();
  running = nullptr;
  return served ? 0 : 1;
}
