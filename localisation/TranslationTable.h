#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

/// The languages the game is translated into, in the table's column order.
enum class TestLanguage { English = 0, French = 1, German = 2, Italian = 3, Portuguese = 4, Spanish = 5, Russian = 6, Korean = 7 };
inline constexpr size_t kLanguageCount = 8;

/// The English name of a language, as the device reports its system language ("Korean").
std::string_view LanguageName(TestLanguage language);
/// The column a system language reads: its own for the eight, English for any other.
TestLanguage ColumnForLanguage(std::string_view systemLanguage);

/// One list of keys and, position for position, one list of texts per language. A key may occur
/// more than once; the first occurrence wins.
class TranslationTable {
 public:
  using LanguageLists = std::array<std::vector<std::string>, kLanguageCount>;

  TranslationTable() = default;
  /// Every list must hold one text per key. A table whose English list differs is cut to the
  /// shorter of the two; another language whose list differs is logged and left empty, so it
  /// reads English.
  TranslationTable(std::vector<std::string> keys, LanguageLists languages);

  /// Reads { "keys": [...], "English": [...], "French": [...], ... } from a file; a missing or
  /// malformed file gives an empty table, a missing language reads English; both are logged.
  static TranslationTable ReadFile(const std::string& path);
  /// The same from the text of such a file; `name` is the file named in the log.
  static TranslationTable ReadText(std::string_view text, const std::string& name);

  /// The first position of key (exact, case-sensitive), or none.
  std::optional<size_t> Find(std::string_view key) const;
  /// The text at a position in a language, English where that language has no list.
  const std::string& TextAt(size_t position, TestLanguage language) const;

  const std::vector<std::string>& Keys() const { return keys_; }
  const LanguageLists& Languages() const { return languages_; }

 private:
  std::vector<std::string> keys_;
  LanguageLists languages_;
};

}  // namespace gv
