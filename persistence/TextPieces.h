#pragma once

#include <string_view>

namespace gv {

/// Walks the pieces of a text cut at every occurrence of a separator, without copying. The text
/// and the separator must outlive the walk. An empty separator leaves the text whole (one piece).
class TextPieces {
 public:
  enum class Empty { Keep, Drop };

  TextPieces(std::string_view text, std::string_view separator, Empty empty)
      : rest_(text), separator_(separator), empty_(empty) {}

  /// The next piece; false once the text is used up.
  bool Next(std::string_view& piece);

 private:
  std::string_view rest_;
  std::string_view separator_;
  Empty empty_;
  bool done_ = false;
};

}  // namespace gv
