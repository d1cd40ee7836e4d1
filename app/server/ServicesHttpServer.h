#pragma once

#include <memory>
#include <string>

#include "app/server/ServicesApi.h"

namespace httplib {
class Server;
}

namespace gv {

/// ServicesApi served over HTTP by cpp-httplib's thread pool. Bodies larger than the API's limit
/// are refused with 413 before they are read whole.
class ServicesHttpServer {
 public:
  /// behindProxy: the server is reached through a load balancer, whose address every request
  /// comes from; a client's address is then the last one the balancer added to
  /// X-Forwarded-For (earlier ones are the client's to write, so they are not trusted).
  ServicesHttpServer(ServicesApi& api, size_t maxBodyBytes, bool behindProxy = false);
  ~ServicesHttpServer();

  /// Binds the address and port (0: any free port); false when it cannot. Returns the port bound.
  int Bind(const std::string& host, int port);
  /// Serves until Stop; blocks.
  bool Listen();
  /// Makes Listen return; safe from any thread.
  void Stop();

 private:
  ServicesApi& api_;
  std::unique_ptr<httplib::Server> server_;
};

}  // namespace gv
