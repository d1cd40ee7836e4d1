#pragma once

#include <functional>
#include <string>

namespace gv {

/// The system's clipboard, for text. The front end gives it a writer and a reader; without them
/// (the simulator, tests) it keeps the text in memory, so a copy can still be pasted in the game.
class Clipboard {
 public:
  using Writer = std::function<void(const std::string& text)>;
  /// Starts reading the clipboard; the front end answers with Deliver, at once or in a later
  /// frame (the browser may ask the player first).
  using Reader = std::function<void()>;
  using Receiver = std::function<void(const std::string& text)>;

  void SetText(const std::string& text);
  /// Asks for the clipboard's text; `receive` gets it, empty when there is none or the system
  /// refused. A request still waiting is replaced.
  void RequestText(Receiver receive);
  /// The front end's answer to a read.
  void Deliver(const std::string& text);

  void SetFrontEnd(Writer writer, Reader reader) {
    writer_ = std::move(writer);
    reader_ = std::move(reader);
  }

  static Clipboard& Shared();

 private:
  Writer writer_;
  Reader reader_;
  Receiver waiting_;
  std::string memory_;
};

}  // namespace gv
