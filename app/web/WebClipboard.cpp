#include "app/web/WebClipboard.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "core/device/Clipboard.h"

namespace gv::web {

namespace {

// Listens for the page's paste events and keeps their text until the game takes it.
EM_JS(void, gv_clipboard_listen, (), {
  window.grindvaleClipboard = { pasted: '', read: null };
  document.addEventListener('paste', (event) => {
    const text = event.clipboardData ? event.clipboardData.getData('text') : '';
    if (text) window.grindvaleClipboard.pasted += text;
    event.preventDefault();
  });
});

EM_JS(void, gv_clipboard_write, (const char* text), {
  const value = UTF8ToString(text);
  if (window.grindvale) window.grindvale.copiedText = value;
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(value).catch((error) => console.info('[grindvale] clipboard: not written: ' + error));
  }
});

// Starts a read; its answer (the empty text when refused or unavailable) waits for the game.
EM_JS(void, gv_clipboard_start_read, (), {
  const state = window.grindvaleClipboard;
  if (!navigator.clipboard || !navigator.clipboard.readText) {
    state.read = '';
    return;
  }
  navigator.clipboard.readText().then((text) => { state.read = text; }).catch((error) => {
    console.info('[grindvale] clipboard: not read: ' + error);
    state.read = '';
  });
});

// The pasted text (0 when none) or the finished read (0 while none): the caller frees it.
EM_JS(char*, gv_clipboard_take, (int which), {
  const state = window.grindvaleClipboard;
  let text = null;
  if (which === 0 && state.pasted) {
    text = state.pasted;
    state.pasted = '';
  } else if (which === 1 && state.read !== null) {
    text = state.read;
    state.read = null;
  }
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

constexpr int kPasted = 0;
constexpr int kRead = 1;

bool Take(int which, std::string& out) {
  char* text = gv_clipboard_take(which);
  if (text == nullptr) return false;
  out = text;
  std::free(text);
  return true;
}

}  // namespace

WebClipboard::WebClipboard(Input& input) : input_(input) {
  gv_clipboard_listen();
  Clipboard::Shared().SetFrontEnd([](const std::string& text) { gv_clipboard_write(text.c_str()); },
                                  [] { gv_clipboard_start_read(); });
}

WebClipboard::~WebClipboard() { Clipboard::Shared().SetFrontEnd({}, {}); }

void WebClipboard::Poll() {
  std::string text;
  if (Take(kPasted, text)) input_.Push({InputEvent::Kind::Text, {}, text, 0});
  if (Take(kRead, text)) Clipboard::Shared().Deliver(text);
}

}  // namespace gv::web
