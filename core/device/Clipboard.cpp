/*
 * Copied text goes to memory and to the writer if there is one; a paste request parks its receiver
 * until Deliver is called, by the front end or directly with the memory.
 */
#include "core/device/Clipboard.h"

#include "core/engine/LazyShared.h"

namespace gv {

Clipboard& Clipboard::Shared() { return *LazyShared<Clipboard>::Get(); }

void Clipboard::SetText(const std::string& text) {
  memory_ = text;
  if (writer_) writer_(text);
}

void Clipboard::RequestText(Receiver receive) {
  waiting_ = std::move(receive);
  if (reader_) {
    reader_();
  } else {
    Deliver(memory_);
  }
}

void Clipboard::Deliver(const std::string& text) {
  // Taken out first: the receiver may ask again.
  Receiver receive = std::move(waiting_);
  waiting_ = nullptr;
  if (receive) receive(text);
}

}  // namespace gv
