/*
 * Scans the text once from left to right, copying it and putting values in place of numbered
 * placeholders.
 */
#include "localisation/PlaceholderText.h"

namespace gv {

std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& values) {
  std::string filled;
  filled.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('{', at);
    const size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (close == std::string_view::npos) break;
    const std::string_view digits = text.substr(open + 1, close - open - 1);
    size_t index = 0;
    // At most three digits count as an index, so it cannot exceed 999 or overflow.
    bool isIndex = !digits.empty() && digits.size() < 4;
    for (char c : digits) {
      isIndex = isIndex && c >= '0' && c <= '9';
      index = index * 10 + static_cast<size_t>(c - '0');
    }
    filled.append(text.substr(at, open - at));
    if (isIndex && index < values.size()) {
      filled.append(values[index]);
      at = close + 1;
    } else {
      filled.push_back('{');
      // Resumes right after the brace, not after the closing one, so the inner placeholder of
      // "{a{0}" is still filled.
      at = open + 1;
    }
  }
  filled.append(text.substr(at));
  return filled;
}

}  // namespace gv
