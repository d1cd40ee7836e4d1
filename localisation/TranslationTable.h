#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "localisation/TranslationSource.h"

namespace gv {

/// Keys and the texts of one language, position for position; the first occurrence of a key wins.
class TranslationTable final : public TranslationSource {
 public:
  TranslationTable() = default;
  /// keys and texts must be of equal length; a table whose lists differ is cut to the shorter
  /// one with a log line (the keys beyond it answer "Invalid Key").
  TranslationTable(std::vector<std::string> keys, std::vector<std::string> texts);

  /// Reads { "keys": [...], "<language>": [...] } from a file; a missing or malformed file or
  /// list is logged and gives an empty table.
  static TranslationTable ReadFile(const std::string& path, std::string_view language);

  std::string GetString(std::string_view key) const override;
  size_t Size() const { return keys_.size(); }

 private:
  std::vector<std::string> keys_;
  std::vector<std::string> texts_;
};

}  // namespace gv
