#pragma once

#include <deque>
#include <memory>

#include "core/net/HttpClient.h"

namespace gv {

/// HttpClient on the browser's fetch (the web build): requests run in the browser's own network
/// stack while the page goes on; their answers wait in a queue for Poll.
class FetchHttpClient final : public HttpClient {
 public:
  FetchHttpClient();
  ~FetchHttpClient() override;

  void Send(HttpRequest request, Answer answer) override;
  void Poll() override;

  /// What a finished fetch hands back; public for the browser's callbacks only.
  struct InFlight;

 private:
  struct Answered {
    HttpResponse response;
    Answer answer;
  };
  /// Shared with the requests in flight, so an answer arriving after the client is gone is dropped.
  std::shared_ptr<std::deque<Answered>> answered_;
};

}  // namespace gv
