#pragma once

#include "core/input/Input.h"

namespace gv::web {

/// The browser's clipboard for the game: a copy goes to navigator.clipboard (and to
/// window.grindvale.copiedText, where tests read it); a paste button reads navigator.clipboard,
/// which the browser may first ask the player about; and the page's paste events (Ctrl+V or the
/// system's paste) arrive as typed text. Installs itself as the front end of Clipboard::Shared().
class WebClipboard {
 public:
  explicit WebClipboard(Input& input);
  ~WebClipboard();
  WebClipboard(const WebClipboard&) = delete;
  WebClipboard& operator=(const WebClipboard&) = delete;

  /// Hands what the page received since the last call to the game: pasted text as typed text,
  /// a finished clipboard read to its reader. Once a frame, before the game's frame.
  void Poll();

 private:
  Input& input_;
};

}  // namespace gv::web
