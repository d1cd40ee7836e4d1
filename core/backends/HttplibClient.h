#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "core/net/HttpClient.h"

namespace gv {

/// HttpClient on cpp-httplib (native builds): one worker thread sends the requests in order, so a
/// slow server never holds up a frame; answers wait in a queue for Poll. A request that gets no
/// answer within the timeout answers status 0.
class HttplibClient final : public HttpClient {
 public:
  static constexpr int kTimeoutSeconds = 10;

  HttplibClient();
  /// Waits for the request being sent (at most the timeout); the rest are dropped unanswered.
  ~HttplibClient() override;

  void Send(HttpRequest request, Answer answer) override;
  void Poll() override;

 private:
  struct Pending {
    HttpRequest request;
    Answer answer;
  };
  struct Answered {
    HttpResponse response;
    Answer answer;
  };
  void Work();
  static HttpResponse Perform(const HttpRequest& request);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Pending> pending_;
  std::deque<Answered> answered_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace gv
