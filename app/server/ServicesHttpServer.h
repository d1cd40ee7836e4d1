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
  ServicesHttpServer(ServicesApi& api, size_t maxBodyBytes);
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
