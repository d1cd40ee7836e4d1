#pragma once

#include <string_view>
#include <vector>

namespace gv {

/// The pieces of `text` between every `separator`, empty ones included: "a,,b" is "a", "", "b",
/// and an empty text is one empty piece. The pieces point into `text`.
inline std::vector<std::string_view> SplitText(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace gv
