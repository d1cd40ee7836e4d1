/*
 * Turns a JSON translation file into parallel lists of keys and texts, then looks texts up by
 * position. ReadFile loads the bytes and passes them to ReadText, which extracts the key list and
 * one list per language; the constructor then makes their lengths agree. Unusable input is logged
 * and ends as an empty table or an empty language list, and TextAt answers an empty language list
 * in English. A lookup takes two steps: Find gives a key's position, and TextAt reads that
 * position in the wanted language.
 */
#include "localisation/TranslationTable.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/log/DevLog.h"

namespace gv {

namespace {
// The order must follow TestLanguage, because enum values index this array. The same strings are
// also the JSON field names and the names matched against the system language.
constexpr std::array<std::string_view, kLanguageCount> kLanguageNames{
    "English", "French", "German", "Italian", "Portuguese", "Spanish", "Russian", "Korean"};

std::vector<std::string> ReadTextList(const nlohmann::json& document, std::string_view field, const std::string& path) {
  std::vector<std::string> list;
  const auto found = document.find(std::string(field));
  if (found == document.end() || !found->is_array()) {
    DevLog::Error(path, std::string(field) + " is missing or not a list; " +
                            (field == "keys" || field == "English" ? "empty table used" : "English used"));
    return list;
  }
  for (const auto& entry : *found) {
    if (!entry.is_string()) {
      DevLog::Error(path, std::string(field) + " holds an entry that is not text; read as empty text");
      // The empty text holds the place: skipping the entry would shift the later ones and pair
      // their keys with the wrong texts.
      list.emplace_back();
      continue;
    }
    list.push_back(entry.get<std::string>());
  }
  return list;
}
}  // namespace

std::string_view LanguageName(TestLanguage language) {
  const auto index = static_cast<size_t>(language);
  // A value cast from outside the enum's range reads as English instead of indexing past the
  // array.
  return index < kLanguageCount ? kLanguageNames[index] : kLanguageNames[0];
}

TestLanguage ColumnForLanguage(std::string_view systemLanguage) {
  const auto found = std::find(kLanguageNames.begin(), kLanguageNames.end(), systemLanguage);
  if (found == kLanguageNames.end()) return TestLanguage::English;
  // The distance from the front is the enum value: "Korean" is found at 7, which is
  // TestLanguage::Korean.
  return static_cast<TestLanguage>(found - kLanguageNames.begin());
}

TranslationTable::TranslationTable(std::vector<std::string> keys, LanguageLists languages)
    : keys_(std::move(keys)), languages_(std::move(languages)) {
  std::vector<std::string>& english = languages_[0];
  if (keys_.size() != english.size()) {
    DevLog::Error("translation table", std::to_string(keys_.size()) + " keys but " + std::to_string(english.size()) +
                                           " English texts; cut to the shorter list");
    const size_t shorter = std::min(keys_.size(), english.size());
    keys_.resize(shorter);
    english.resize(shorter);
  }
  // Must run after the cut above, as lengths are compared with the final key count: 5 keys and 3
  // English texts both become 3, and a French list of 5 is then cleared.
  for (size_t column = 1; column < kLanguageCount; ++column) {
    std::vector<std::string>& texts = languages_[column];
    if (texts.empty() || texts.size() == keys_.size()) continue;
    DevLog::Error("translation table", std::string(kLanguageNames[column]) + " has " + std::to_string(texts.size()) +
                                           " texts for " + std::to_string(keys_.size()) + " keys; English used");
    texts.clear();
  }
}

TranslationTable TranslationTable::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    DevLog::Error(path, "translation table not found; empty table used");
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  return ReadText(text.str(), path);
}

TranslationTable TranslationTable::ReadText(std::string_view text, const std::string& name) {
  // With exceptions switched off by the last argument, malformed text comes back as a discarded
  // value, tested next.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    DevLog::Error(name, "not a JSON object (malformed file); empty table used");
    return {};
  }
  LanguageLists languages;
  for (size_t column = 0; column < kLanguageCount; ++column) {
    languages[column] = ReadTextList(document, kLanguageNames[column], name);
  }
  return TranslationTable(ReadTextList(document, "keys", name), std::move(languages));
}

std::optional<size_t> TranslationTable::Find(std::string_view key) const {
  const auto found = std::find(keys_.begin(), keys_.end(), key);
  if (found == keys_.end()) return std::nullopt;
  return static_cast<size_t>(found - keys_.begin());
}

// The position must be below Keys().size(), as one from Find is; there is no range check here. The
// constructor leaves each list either empty or exactly that long, so the same position fits both
// branches.
const std::string& TranslationTable::TextAt(size_t position, TestLanguage language) const {
  const std::vector<std::string>& texts = languages_[static_cast<size_t>(language)];
  return texts.empty() ? languages_[0][position] : texts[position];
}

}  // namespace gv
