#pragma once

#include <optional>

#include "persistence/DictionaryValue.h"

namespace gv {

/// A map from text keys to texts (mission slot to mission text).
class StringDictionaryValue final : public DictionaryValue<std::string> {
 public:
  StringDictionaryValue(std::string key, char separator, const StringDictionary& defaultValue,
                        DataBase* owner = nullptr)
      : DictionaryValue(std::move(key), separator, defaultValue, owner) {}

  /// The entry of itemKey, or nothing when absent.
  std::optional<std::string> GetValue(std::string_view itemKey) const;
};

}  // namespace gv
