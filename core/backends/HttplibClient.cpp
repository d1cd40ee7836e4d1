/*
 * Performs blocking HTTP requests on one worker thread. Send queues a request and wakes the
 * worker, Work performs one at a time and queues its answer, and Poll runs the callbacks on the
 * thread that calls it. mutex_ guards both queues and stopping_, and is released during requests
 * and callbacks.
 */
#include "core/backends/HttplibClient.h"

#include <httplib.h>

namespace gv {

// worker_ is declared last, so the mutex, queues and flag already exist when the thread begins to
// use them.
HttplibClient::HttplibClient() : worker_([this] { Work(); }) {}

HttplibClient::~HttplibClient() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the worker cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
    pending_.clear();
  }
  wake_.notify_one();
  worker_.join();
}

void HttplibClient::Send(HttpRequest request, Answer answer) {
  {
    std::lock_guard lock(mutex_);
    pending_.push_back({std::move(request), std::move(answer)});
  }
  wake_.notify_one();
}

void HttplibClient::Poll() {
  std::deque<Answered> ready;
  {
    std::lock_guard lock(mutex_);
    // Taking the answers out under the lock and calling them after it lets a callback call Send
    // without deadlock.
    ready.swap(answered_);
  }
  for (Answered& done : ready) {
    if (done.answer) done.answer(done.response);
  }
}

void HttplibClient::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    // The condition is tested before sleeping, so requests queued while the worker was busy are
    // found without a new wake-up.
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (stopping_) return;
    Pending next = std::move(pending_.front());
    pending_.pop_front();
    lock.unlock();
    HttpResponse response = Perform(next.request);
    lock.lock();
    answered_.push_back({std::move(response), std::move(next.answer)});
  }
}

HttpResponse HttplibClient::Perform(const HttpRequest& request) {
  // "http://host:port" and the rest: the client is made for the first, the path is the rest.
  const size_t schemeEnd = request.url.find("://");
  // For "http" the separator is found at 4 and the search starts at 7, past its two slashes, so
  // the next slash begins the path.
  const size_t pathStart = schemeEnd == std::string::npos ? std::string::npos : request.url.find('/', schemeEnd + 3);
  if (pathStart == std::string::npos) return {0, "", "not an absolute address with a path: " + request.url};
  httplib::Client client(request.url.substr(0, pathStart));
  client.set_connection_timeout(kTimeoutSeconds);
  client.set_read_timeout(kTimeoutSeconds);
  client.set_write_timeout(kTimeoutSeconds);
  httplib::Headers headers;
  for (const auto& [name, value] : request.headers) headers.emplace(name, value);
  const std::string path = request.url.substr(pathStart);
  // Refused up front, because the choice below would send anything other than GET and PUT as a
  // POST.
  if (request.method != "GET" && request.method != "PUT" && request.method != "POST") {
    return {0, "", "no such method: " + request.method};
  }
  httplib::Result result = request.method == "GET"   ? client.Get(path, headers)
                           : request.method == "PUT" ? client.Put(path, headers, request.body, "application/json")
                                                     : client.Post(path, headers, request.body, "application/json");
  // False only when no HTTP answer came. A status such as 404 is an answer and is returned with an
  // empty error.
  if (!result) return {0, "", request.method + " " + path + ": " + httplib::to_string(result.error())};
  return {result->status, result->body, ""};
}

}  // namespace gv
