#include "services/gameservices/ServicesConnection.h"

namespace gv {

ServicesConnection::ServicesConnection(HttpClient& http, std::string baseUrl) : http_(http), baseUrl_(std::move(baseUrl)) {
  while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

void ServicesConnection::Call(const std::string& method, const std::string& path, const nlohmann::json& body,
                              Answer answer) {
  HttpRequest request{method, baseUrl_ + path, {}, body.is_null() ? "" : body.dump()};
  if (!sessionToken_.empty()) request.headers.emplace_back("Authorization", "Bearer " + sessionToken_);
  http_.Send(std::move(request), [this, answer = std::move(answer)](const HttpResponse& response) {
    // The server no longer knows the session (it expired): the player signs in again.
    if (response.status == 401) sessionToken_.clear();
    if (!answer) return;
    // No answer: the body says why, as the server's refusals do.
    answer(response.status, response.status == 0 ? nlohmann::json{{"message", response.error}}
                                                  : nlohmann::json::parse(response.body, nullptr, false));
  });
}

std::string ServicesConnection::Describe(int status, const nlohmann::json& body) {
  std::string text = status == 0 ? "no answer from the server" : "status " + std::to_string(status);
  if (body.is_object() && body.contains("message") && body["message"].is_string()) text += ": " + body["message"].get<std::string>();
  return text;
}

}  // namespace gv
