/*
 * Shrinks the unread view past each cut, so "a||b" cut at "|" gives "a", "", "b" when empty pieces
 * are kept, else "a", "b".
 */
#include "persistence/TextPieces.h"

namespace gv {

bool TextPieces::Next(std::string_view& piece) {
  while (!done_) {
    const size_t cut = separator_.empty() ? std::string_view::npos : rest_.find(separator_);
    if (cut == std::string_view::npos) {
      piece = rest_;
      done_ = true;
    } else {
      piece = rest_.substr(0, cut);
      rest_.remove_prefix(cut + separator_.size());
    }
    if (empty_ == Empty::Keep || !piece.empty()) return true;
  }
  return false;
}

}  // namespace gv
