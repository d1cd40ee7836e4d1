#include "localisation/TranslationTable.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/log/DevLog.h"

namespace gv {

namespace {
constexpr std::string_view kInvalidKey = "Invalid Key";

std::vector<std::string> ReadTextList(const nlohmann::json& document, std::string_view field, const std::string& path) {
  std::vector<std::string> list;
  const auto found = document.find(std::string(field));
  if (found == document.end() || !found->is_array()) {
    DevLog::Error(path, std::string(field) + " is missing or not a list; empty table used");
    return list;
  }
  for (const auto& entry : *found) {
    if (!entry.is_string()) {
      DevLog::Error(path, std::string(field) + " holds an entry that is not text; read as empty text");
      list.emplace_back();
      continue;
    }
    list.push_back(entry.get<std::string>());
  }
  return list;
}
}  // namespace

TranslationTable::TranslationTable(std::vector<std::string> keys, std::vector<std::string> texts)
    : keys_(std::move(keys)), texts_(std::move(texts)) {
  if (keys_.size() != texts_.size()) {
    DevLog::Error("translation table", std::to_string(keys_.size()) + " keys but " +
                                           std::to_string(texts_.size()) + " texts; cut to the shorter list");
    const size_t shorter = std::min(keys_.size(), texts_.size());
    keys_.resize(shorter);
    texts_.resize(shorter);
  }
}

TranslationTable TranslationTable::ReadFile(const std::string& path, std::string_view language) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    DevLog::Error(path, "translation table not found; empty table used");
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    DevLog::Error(path, "not a JSON object (malformed file); empty table used");
    return {};
  }
  return TranslationTable(ReadTextList(document, "keys", path), ReadTextList(document, language, path));
}

std::string TranslationTable::GetString(std::string_view key) const {
  const auto found = std::find(keys_.begin(), keys_.end(), key);
  if (found == keys_.end()) return std::string(kInvalidKey);
  return texts_[static_cast<size_t>(found - keys_.begin())];
}

}  // namespace gv
