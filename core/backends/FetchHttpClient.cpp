/*
 * Sends requests through Emscripten's fetch and delivers the answers in two steps. Send puts what
 * the fetch needs into a heap-allocated InFlight, which travels as userData. Finish, called on
 * success and failure alike, queues the answer and deletes the InFlight. Poll runs the callbacks
 * later, at a moment its caller chooses.
 */
#include "core/backends/FetchHttpClient.h"

#include <cstring>

#include <emscripten/fetch.h>

namespace gv {

struct FetchHttpClient::InFlight {
  // Weak, so a request under way does not keep the queue alive once the client is gone.
  std::weak_ptr<std::deque<Answered>> answered;
  HttpRequest request;  // the fetch reads the method, headers and body from here until it ends
  // Name and value pointers in turn, ended by a null; they point into the strings of request.
  std::vector<const char*> headers;
  Answer answer;
};

namespace {

void Finish(emscripten_fetch_t* fetch) {
  auto* flight = static_cast<FetchHttpClient::InFlight*>(fetch->userData);
  HttpResponse response;
  // Status 0 is how the browser reports a request that got no answer (no network, refused,
  // blocked by the page's rules).
  response.status = fetch->status;
  if (fetch->numBytes > 0) response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  if (response.status == 0) response.error = std::string("fetch failed: ") + fetch->statusText;
  // Frees the fetch's data, so the body and status text have to be copied before this.
  emscripten_fetch_close(fetch);
  if (auto queue = flight->answered.lock()) queue->push_back({std::move(response), std::move(flight->answer)});
  delete flight;
}

}  // namespace

FetchHttpClient::FetchHttpClient() : answered_(std::make_shared<std::deque<Answered>>()) {}

FetchHttpClient::~FetchHttpClient() = default;

void FetchHttpClient::Send(HttpRequest request, Answer answer) {
  auto* flight = new InFlight{answered_, std::move(request), {}, std::move(answer)};
  // Pointers are taken from the stored request, as the parameter has been moved from.
  for (const auto& [name, value] : flight->request.headers) {
    flight->headers.push_back(name.c_str());
    flight->headers.push_back(value.c_str());
  }
  if (!flight->request.body.empty()) {
    flight->headers.push_back("Content-Type");
    flight->headers.push_back("application/json");
  }
  flight->headers.push_back(nullptr);

  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  // The init call zeroed the struct, so leaving out the last byte keeps the name terminated.
  std::strncpy(attributes.requestMethod, flight->request.method.c_str(), sizeof attributes.requestMethod - 1);
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.requestHeaders = flight->headers.data();
  if (!flight->request.body.empty()) {
    attributes.requestData = flight->request.body.data();
    attributes.requestDataSize = flight->request.body.size();
  }
  attributes.userData = flight;
  attributes.onsuccess = Finish;
  attributes.onerror = Finish;
  emscripten_fetch(&attributes, flight->request.url.c_str());
}

void FetchHttpClient::Poll() {
  std::deque<Answered> ready;
  // Emptying the queue first lets a callback call Send or Poll without disturbing this loop.
  ready.swap(*answered_);
  for (Answered& done : ready) {
    if (done.answer) done.answer(done.response);
  }
}

}  // namespace gv
