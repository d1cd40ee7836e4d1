#pragma once

#include <optional>

#include "persistence/DictionaryValue.h"

namespace gv {

/// A map from text keys to 32-bit ints (per-skater purchase states, mission levels, ...).
class IntDictionaryValue final : public DictionaryValue<int> {
 public:
  IntDictionaryValue(std::string key, char separator, const IntDictionary& defaultValue, DataBase* owner = nullptr)
      : DictionaryValue(std::move(key), separator, defaultValue, owner) {}

  /// The entry of itemKey, or nothing when absent.
  std::optional<int> GetValue(std::string_view itemKey) const;
  /// The entry of itemKey, or defaultValue when absent.
  int GetValue(std::string_view itemKey, int defaultValue) const;
};

}  // namespace gv
