// grindvale web build: the game on a page's canvas, one game frame per animation frame.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/web/WebApp.h"

namespace {

std::unique_ptr<gv::web::WebApp> gApp;
std::string gReply;  // keeps the text handed to the page alive until the next call

void RunFrame(void*) { gApp->Frame(); }

const char* Reply(std::string text) {
  gReply = std::move(text);
  return gReply.c_str();
}

}  // namespace

// Hooks of window.grindvale (see page/grindvale-page.js) for tests and tools.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* gv_web_state() { return Reply(gApp ? gApp->StateJson() : "null"); }

/// The middle of a menu node on the canvas (WebApp::NodeCentreJson).
EMSCRIPTEN_KEEPALIVE const char* gv_web_node_centre(const char* path) {
  return Reply(gApp ? gApp->NodeCentreJson(path) : "null");
}

/// Saves one text value the way the game saves: written, then flushed as one batch. Returns
/// whether the browser accepted the batch.
EMSCRIPTEN_KEEPALIVE int gv_web_pref_set(const char* key, const char* value) {
  if (!gApp) return 0;
  gv::Preferences& prefs = gApp->GetEngine().Prefs();
  prefs.SetString(key, value);
  return prefs.Flush() ? 1 : 0;
}

/// Saves several text values as one batch, the way a save of the game writes its data set:
/// `values` is a JSON object of key -> text. Returns whether the browser accepted the batch (0
/// also for a malformed object, which saves nothing).
EMSCRIPTEN_KEEPALIVE int gv_web_pref_set_batch(const char* values) {
  if (!gApp) return 0;
  const nlohmann::json batch = nlohmann::json::parse(values, nullptr, false);
  if (!batch.is_object()) return 0;
  gv::Preferences& prefs = gApp->GetEngine().Prefs();
  for (const auto& [key, value] : batch.items()) {
    if (value.is_string()) prefs.SetString(key, value.get<std::string>());
  }
  return prefs.Flush() ? 1 : 0;
}

/// The saved text of a key, or null when it holds none.
EMSCRIPTEN_KEEPALIVE const char* gv_web_pref_get(const char* key) {
  if (!gApp || !gApp->GetEngine().Prefs().HasKey(key)) return nullptr;
  return Reply(gApp->GetEngine().Prefs().GetString(key, ""));
}

}  // extern "C"

int main() {
  gApp = std::make_unique<gv::web::WebApp>();
  if (!gApp->HasContext()) return 1;
  // 0 frames per second: the browser's animation frames pace the loop (vsync).
  emscripten_set_main_loop_arg(RunFrame, nullptr, 0, false);
  return 0;
}
