#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gv {

struct HttpRequest {
  std::string method;  ///< "GET", "POST", "PUT"
  std::string url;     ///< absolute: "http://host:port/path?query"
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  ///< sent as application/json when not empty
};

struct HttpResponse {
  int status = 0;     ///< the HTTP status; 0 when no answer came (no network, refused, timed out)
  std::string body;
  std::string error;  ///< why no answer came, when status is 0
};

/// Requests to a web server without waiting for them: the answer of each Send is handed to its
/// callback from Poll, on the thread that polls (the main thread), never from inside Send.
class HttpClient {
 public:
  using Answer = std::function<void(const HttpResponse&)>;

  virtual ~HttpClient() = default;
  virtual void Send(HttpRequest request, Answer answer) = 0;
  /// Hands the answers that arrived since the last call to their callbacks.
  virtual void Poll() = 0;
};

}  // namespace gv
