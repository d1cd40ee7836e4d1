#include "app/server/ServicesHttpServer.h"

#include <httplib.h>

namespace gv {

namespace {

std::string ClientAddress(const httplib::Request& request, bool behindProxy) {
  if (!behindProxy || !request.has_header("X-Forwarded-For")) return request.remote_addr;
  const std::string forwarded = request.get_header_value("X-Forwarded-For");
  const size_t comma = forwarded.rfind(',');
  std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
  last.erase(0, last.find_first_not_of(' '));
  last.erase(last.find_last_not_of(' ') + 1);
  return last.empty() ? request.remote_addr : last;
}

}  // namespace

ServicesHttpServer::ServicesHttpServer(ServicesApi& api, size_t maxBodyBytes, bool behindProxy)
    : api_(api), server_(std::make_unique<httplib::Server>()) {
  server_->set_payload_max_length(maxBodyBytes);
  const auto serve = [this, behindProxy](const httplib::Request& request, httplib::Response& response) {
    ApiRequest call{request.method, request.path, {}, request.body, ClientAddress(request, behindProxy),
                    request.get_header_value("Authorization")};
    for (const auto& [key, value] : request.params) call.query.emplace(key, value);
    const ApiResponse answer = api_.Handle(call);
    response.status = answer.status;
    response.set_content(answer.body, "application/json");
  };
  server_->Get(".*", serve);
  server_->Post(".*", serve);
  server_->Put(".*", serve);
  // The web build calls from the page's own origin. Sessions travel in the Authorization header,
  // never in cookies, so any origin may call: a page without the player's token can do nothing.
  server_->set_default_headers({{"Access-Control-Allow-Origin", "*"}});
  server_->Options(".*", [](const httplib::Request&, httplib::Response& response) {
    response.status = 204;
    response.set_header("Access-Control-Allow-Methods", "GET, POST, PUT");
    response.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
    response.set_header("Access-Control-Max-Age", "86400");
  });
  // What the library answers itself (a body over the limit, a method it does not route) still
  // says why in the API's own shape.
  server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    const std::string code = response.status == 413 ? "too-large" : "refused";
    response.set_content(R"({"error":")" + code + R"(","message":"HTTP )" + std::to_string(response.status) + R"("})",
                         "application/json");
  });
}

ServicesHttpServer::~ServicesHttpServer() = default;

int ServicesHttpServer::Bind(const std::string& host, int port) {
  if (port == 0) return server_->bind_to_any_port(host.c_str());
  return server_->bind_to_port(host.c_str(), port) ? port : -1;
}

bool ServicesHttpServer::Listen() { return server_->listen_after_bind(); }

void ServicesHttpServer::Stop() { server_->stop(); }

}  // namespace gv
